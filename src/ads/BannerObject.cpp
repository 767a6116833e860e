/*
 * Takes one banner view through request, load, show, hide and renewed request. RequestBanner is
 * the centre: it replaces the view, clears both flags and leaves the new view hidden, so a path
 * that wants a fresh ad on screen must show it afterwards. The view's events arrive in the Handle
 * methods, which keep the loaded flag and start the next request, at once after a close or delayed
 * after a failure.
 */
#include "ads/BannerObject.h"

#include "ads/AdManager.h"

namespace Quorvane {

adsdk::AdSize BannerObject::AdSizeFor(BannerAdType bannerAdType) {
    switch (bannerAdType) {
    case BannerAdType::SMARTBANNER:
        return adsdk::AdSize::smart_banner();
    case BannerAdType::ADOPTIVEBANNER:
        return adsdk::AdSize::adaptive_banner();
    case BannerAdType::MEDIUM_RECTANGLE:
        return adsdk::AdSize::medium_rectangle();
    case BannerAdType::LEADERBOARD:
        return adsdk::AdSize::leaderboard();
    case BannerAdType::BANNER:
        break;
    }
    return adsdk::AdSize::banner();
}

void BannerObject::SetAdvertisementIDTo(const std::string& id, BannerAdType bannerAdType) {
    advertisementID = id;
    ChangeBannerAdType(bannerAdType);
}

// Records the size only; the current view keeps its old one until the next RequestBanner.
void BannerObject::ChangeBannerAdType(BannerAdType bannerAdType) {
    selectedAdSize = AdSizeFor(bannerAdType);
}

adsdk::AdRequest BannerObject::CreateAdRequest() const {
    return AdManager::CreateAdRequest();
}

// The callbacks are attached before load so that no event arrives without a handler. They capture
// this, so the slot must not move in memory.
void BannerObject::RequestBanner() {
    if (bannerView) bannerView->destroy();
    bannerView = std::make_unique<adsdk::BannerView>(
        advertisementID, selectedAdSize.value_or(adsdk::AdSize::banner()), adsdk::AdPosition::top);
    bannerView->on_loaded = [this] { HandleAdLoaded(); };
    bannerView->on_failed_to_load = [this](const adsdk::LoadError& error) {
        HandleAdFailedToLoad(error);
    };
    bannerView->on_closed = [this] { HandleAdClosed(); };
    isBannerLoaded = false;
    isBannerShown = false;
    bannerView->load(CreateAdRequest());
    // A fresh view is visible until hidden; the game decides when it shows.
    bannerView->hide();
}

bool BannerObject::IsLoaded() const {
    return bannerView && isBannerLoaded;
}

bool BannerObject::IsShowing() const {
    return isBannerShown;
}

void BannerObject::Show(BannerAdPosition bannerAdPosition) {
    if (!bannerView) return;
    selectedBannerAdPosition = bannerAdPosition == BannerAdPosition::TOP
                                   ? adsdk::AdPosition::top
                                   : adsdk::AdPosition::bottom;
    bannerView->set_position(selectedBannerAdPosition);
    bannerView->show();
    isBannerShown = true;
    // Forgetting the point makes a later consent reload return to this edge.
    shownAtPoint_.reset();
}

// The type comes first because RequestBanner reads the size, and showing comes last because
// RequestBanner hides the view.
void BannerObject::Show(BannerAdType bannerAdType, BannerAdPosition bannerAdPosition) {
    ChangeBannerAdType(bannerAdType);
    RequestBanner();
    Show(bannerAdPosition);
}

void BannerObject::Show(engine::Vec2 customPosition) {
    if (!bannerView) return;
    // Whole dp, truncated toward zero.
    bannerView->set_position(static_cast<int>(customPosition.x),
                             static_cast<int>(customPosition.y));
    bannerView->show();
    isBannerShown = true;
    // Keeps the untruncated point: 12.9 is placed at 12 now and again at 12 after a consent
    // reload.
    shownAtPoint_ = customPosition;
}

void BannerObject::ReloadForConsent() {
    if (!bannerView) return;
    // Saved first, because RequestBanner clears isBannerShown.
    const bool shown = isBannerShown;
    RequestBanner();
    if (!shown) return;
    if (shownAtPoint_) {
        Show(*shownAtPoint_);
        return;
    }
    bannerView->set_position(selectedBannerAdPosition);
    bannerView->show();
    isBannerShown = true;
}

void BannerObject::Show(const adsdk::AdSize& adSize, engine::Vec2 bannerAdPosition) {
    // An untyped slot differs from every size, so it is requested here; repeating the same size
    // only moves the banner and keeps its ad.
    if (selectedAdSize != adSize) {
        selectedAdSize = adSize;
        RequestBanner();
    }
    Show(bannerAdPosition);
}

void BannerObject::Hide() {
    if (bannerView && isBannerShown) {
        bannerView->hide();
        isBannerShown = false;
    }
}

void BannerObject::HandleAdLoaded() {
    // A success restores the full number of retries for later failures.
    bannerAdCounter = 0;
    isBannerLoaded = true;
    AdManager::DebugLog("HandleAdLoaded event received");
}

void BannerObject::HandleAdFailedToLoad(const adsdk::LoadError& error) {
    // The counter goes by reference, so RetryLater's increment lasts from one failure to the next.
    AdManager::RetryLater(bannerAdCounter, bannerAdMaxCount, [this] { RequestBanner(); });
    AdManager::DebugLog("HandleFailedToReceiveAd event received with message: " +
                        error.to_string());
    AdManager::DebugLog("Load error string: " + error.message);
    AdManager::DebugLog("Response info: " + error.response_info);
}

void BannerObject::HandleAdClosed() {
    isBannerLoaded = false;
    isBannerShown = false;
    RequestBanner();
    AdManager::DebugLog("HandleAdClosed event received");
}

} // namespace Quorvane
