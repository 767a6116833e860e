#pragma once
// Put on a placeholder image to say "a banner of this type goes here". While enabled it
// waits for such a banner to load, shows it once at the chosen anchor and hides it again
// when disabled. The placeholder itself turns invisible.

#include <optional>

#include "ads/BannerAdType.h"
#include "platform/adsdk/ads_sdk.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/ui/rect_transform.h"

namespace Quorvane {

enum class CustomBannerPosition {
    TOP_LEFT = 0,
    TOP_CENTER = 1,
    TOP_RIGHT = 2,
    LEFT_MIDDLE = 3,
    RIGHT_MIDDLE = 4,
    BOTTOM_LEFT = 5,
    BOTTOM_CENTER = 6,
    BOTTOM_RIGHT = 7,
    CUSTOM_POSITION = 8,
};

class CustomBannerScript : public engine::Component {
  public:
    BannerAdType selectedBannerType = BannerAdType::BANNER;
    CustomBannerPosition selectBannerPosition = CustomBannerPosition::TOP_LEFT;
    engine::Ref<ui::RectTransform> rt;
    // Known only for the leaderboard and the medium rectangle; other types count as 0 x 0.
    std::optional<adsdk::AdSize> adSize;
    bool isAvailable = false;
    bool isShown = false;

    void on_enabled() override;
    void on_frame() override;
    void on_disabled() override;

    void ShowAd();
    // Top-left corner of the banner in dp from the screen's top-left corner.
    engine::Vec2 SetBannerPosition(CustomBannerPosition pos,
                                   const std::optional<adsdk::AdSize>& _adSize) const;

    static int pixelsToBannerSize(int px);
    static int bannerSizeToPixels(int dp);

  private:
    // The placeholder's pivot in viewport coordinates of the main camera (0..1, y up).
    engine::Vec2 PivotInViewport() const;
};

} // namespace Quorvane
