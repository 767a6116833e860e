/*
 * Keeps one interstitial ad in stock. A request builds a new ad object, hooks up its events and
 * starts the load; closing the ad requests the next one, and a failed load leaves the new request
 * to AdManager::RetryLater. The ID has to be set before a request, because the ad object takes it
 * at construction.
 */
#include "ads/InterstitialObject.h"

#include "ads/AdManager.h"

namespace Quorvane {

void InterstitialObject::SetAdvertisementIDTo(const std::string& id) {
    advertisementID = id;
}

adsdk::AdRequest InterstitialObject::CreateAdRequest() const {
    return AdManager::CreateAdRequest();
}

void InterstitialObject::RequestInterstitial() {
    if (interstitial) interstitial->destroy();
    interstitial = std::make_unique<adsdk::InterstitialAd>(advertisementID);
    // The callbacks capture this, so the slot must keep its address while the ad can still report.
    // SlotList holds slots by unique_ptr, so a growing list does not move them.
    interstitial->on_loaded = [this] { HandleAdLoaded(); };
    interstitial->on_failed_to_load = [this](const adsdk::LoadError& error) {
        HandleAdFailedToLoad(error);
    };
    interstitial->on_closed = [this] { HandleAdClosed(); };
    interstitial->load(CreateAdRequest());
}

bool InterstitialObject::IsLoaded() const {
    return interstitial && interstitial->is_loaded();
}

void InterstitialObject::Show() {
    if (IsLoaded()) interstitial->show();
}

void InterstitialObject::HandleAdLoaded() {
    interstitialAdCounter = 0;
    AdManager::DebugLog("HandleAdLoaded event received");
}

void InterstitialObject::HandleAdFailedToLoad(const adsdk::LoadError& error) {
    AdManager::RetryLater(interstitialAdCounter, interstitialAdMaxCount,
                          [this] { RequestInterstitial(); });
    AdManager::DebugLog("HandleFailedToReceiveAd event received with message: " +
                        error.to_string());
    AdManager::DebugLog("Load error string: " + error.message);
    AdManager::DebugLog("Response info: " + error.response_info);
}

void InterstitialObject::HandleAdClosed() {
    RequestInterstitial();
    AdManager::DebugLog("HandleAdClosed event received");
}

} // namespace Quorvane
