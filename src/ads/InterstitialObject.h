#pragma once
// One interstitial slot: an interstitial ad for one ad unit, loaded as soon as the SDK is
// up and loaded again each time the player closes it.

#include <memory>
#include <string>

#include "platform/adsdk/ads_sdk.h"

namespace Quorvane {

class InterstitialObject {
  public:
    std::string advertisementID;
    std::unique_ptr<adsdk::InterstitialAd> interstitial;
    int interstitialAdCounter = 0;
    static constexpr int interstitialAdMaxCount = 5;

    void SetAdvertisementIDTo(const std::string& id);
    adsdk::AdRequest CreateAdRequest() const;
    void RequestInterstitial();
    bool IsLoaded() const;
    void Show();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const adsdk::LoadError& error);
    void HandleAdClosed();
};

} // namespace Quorvane
