#pragma once
// One banner slot: a banner view for one ad unit, kept loaded and hidden until the game
// shows it at an edge or at a point, and reloaded when the player comes back from it.

#include <memory>
#include <optional>
#include <string>

#include "ads/BannerAdType.h"
#include "platform/adsdk/ads_sdk.h"
#include "platform/engine/math.h"

namespace Quorvane {

class BannerObject {
  public:
    std::string advertisementID;
    std::unique_ptr<adsdk::BannerView> bannerView;
    bool isBannerLoaded = false;
    bool isBannerShown = false;
    bool isBannerRequested = false; // kept for the record; nothing uses it
    adsdk::AdPosition selectedBannerAdPosition = adsdk::AdPosition::top;
    std::optional<adsdk::AdSize> selectedAdSize; // none until the slot is typed
    int bannerAdCounter = 0;
    static constexpr int bannerAdMaxCount = 5;

    // The SDK size a banner type asks for (unknown values get the standard banner).
    static adsdk::AdSize AdSizeFor(BannerAdType bannerAdType);

    void SetAdvertisementIDTo(const std::string& id, BannerAdType bannerAdType);
    void ChangeBannerAdType(BannerAdType bannerAdType);
    adsdk::AdRequest CreateAdRequest() const;
    void RequestBanner();
    bool IsLoaded() const;
    bool IsShowing() const;

    void Show(BannerAdPosition bannerAdPosition);
    void Show(BannerAdType bannerAdType, BannerAdPosition bannerAdPosition);
    void Show(engine::Vec2 customPosition);
    void Show(const adsdk::AdSize& adSize, engine::Vec2 bannerAdPosition);
    void Hide();
    // Requests the slot again with the consent as it is now; a banner on screen stays on
    // screen where it was, showing the new ad once it loads.
    void ReloadForConsent();

    void HandleAdLoaded();
    void HandleAdFailedToLoad(const adsdk::LoadError& error);
    void HandleAdClosed();

private:
    std::optional<engine::Vec2> shownAtPoint_; // the last show was at a point, not an edge
};

} // namespace Quorvane
