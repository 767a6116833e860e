/*
 * Shows a banner where a placeholder UI object stands. While enabled it polls AdManager each
 * frame, and the first time a banner of its type is available it computes a position in dp and
 * shows it there once; disabling hides that type again. Positions come from the screen size
 * converted from pixels, less the banner's size, or from the placeholder's own pivot for the
 * custom choice.
 */
#include "ads/CustomBannerScript.h"

#include <cmath>

#include "ads/AdManager.h"
#include "platform/device/screen.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/ui/image.h"

namespace Quorvane {

// Clearing isShown allows one new show per enabling. Only the two types tested here set adSize;
// others leave it as it is, and an empty size counts as 0 by 0 in SetBannerPosition. The image
// turns transparent but stays in the layout.
void CustomBannerScript::on_enabled() {
    rt = object().get_component<ui::RectTransform>();
    isAvailable = false;
    isShown = false;
    if (selectedBannerType == BannerAdType::LEADERBOARD)
        adSize = adsdk::AdSize::leaderboard();
    else if (selectedBannerType == BannerAdType::MEDIUM_RECTANGLE)
        adSize = adsdk::AdSize::medium_rectangle();
    if (auto* image = object().get_component<ui::Image>()) image->color.a = 0.0f;
}

void CustomBannerScript::on_frame() {
    isAvailable = AdManager::IsBannerAvailable(selectedBannerType);
    if (isAvailable && !isShown) {
        // Once per enabling: a banner that reloads later is not put back on its own.
        isShown = true;
        ShowAd();
    }
}

void CustomBannerScript::on_disabled() {
    // Without this test HideBanner would start the SDK just because an object was disabled.
    if (AdManager::isAdInit) AdManager::HideBanner(selectedBannerType);
}

void CustomBannerScript::ShowAd() {
    if (!AdManager::isAdInit) return;
    AdManager::ShowBanner(selectedBannerType, SetBannerPosition(selectBannerPosition, adSize));
}

// Example: 1080 by 2400 pixels at 420 dpi give W = 411 and H = 914. For a 300 by 250 banner,
// centre is 205 - 150 = 55, right is 111, middle is 457 - 125 = 332 and bottom is 664.
engine::Vec2
CustomBannerScript::SetBannerPosition(CustomBannerPosition pos,
                                      const std::optional<adsdk::AdSize>& _adSize) const {
    const int W = pixelsToBannerSize(device::screen().width);
    const int H = pixelsToBannerSize(device::screen().height);
    const int w = _adSize ? _adSize->width() : 0;
    const int h = _adSize ? _adSize->height() : 0;
    // Halves are whole-number divisions, so odd sizes truncate toward zero.
    const int left = 0, centre = W / 2 - w / 2, right = W - w;
    const int top = 0, middle = H / 2 - h / 2, bottom = H - h;
    auto at = [](int x, int y) {
        return engine::Vec2{static_cast<float>(x), static_cast<float>(y)};
    };
    switch (pos) {
    case CustomBannerPosition::TOP_LEFT:
        return at(left, top);
    case CustomBannerPosition::TOP_CENTER:
        return at(centre, top);
    case CustomBannerPosition::TOP_RIGHT:
        return at(right, top);
    case CustomBannerPosition::LEFT_MIDDLE:
        return at(left, middle);
    case CustomBannerPosition::RIGHT_MIDDLE:
        return at(right, middle);
    case CustomBannerPosition::BOTTOM_LEFT:
        return at(left, bottom);
    case CustomBannerPosition::BOTTOM_CENTER:
        return at(centre, bottom);
    case CustomBannerPosition::BOTTOM_RIGHT:
        return at(right, bottom);
    case CustomBannerPosition::CUSTOM_POSITION: {
        // The banner's top-left corner lands on the placeholder's pivot.
        const engine::Vec2 v = PivotInViewport();
        // Viewport y grows upward and banner y downward, hence 1 - v.y. With W = 411 and H = 914,
        // a pivot at (0.5, 0.75) lands at (205, 228).
        return at(static_cast<int>(v.x * static_cast<float>(W)),
                  static_cast<int>((1.0f - v.y) * static_cast<float>(H)));
    }
    }
    return at(centre, top); // values outside the list
}

// The rectangle is measured from the top, so y is flipped: on a screen 2400 high, y 600, height
// 200 and pivot.y 0.25 give 2400 - 750 = 1650, or 0.6875. Without a rectangle the pixel stays at
// the bottom-left corner.
engine::Vec2 CustomBannerScript::PivotInViewport() const {
    const auto& screen = device::screen();
    engine::Vec2 pixel{0, 0}; // y up from the bottom-left, as viewports count
    if (const ui::RectTransform* own = rt.get()) {
        if (auto rect = own->screen_rect()) {
            pixel.x = rect->x + own->pivot.x * rect->width;
            pixel.y = static_cast<float>(screen.height) -
                      (rect->y + (1.0f - own->pivot.y) * rect->height);
        }
    }
    engine::Vec2 v{pixel.x / static_cast<float>(screen.width),
                   pixel.y / static_cast<float>(screen.height)};
    // Rescales from the whole screen to the main camera's part of it: with viewport_x 0.25 and
    // width 0.5, 0.375 becomes 0.25. A size of zero or less is skipped, as it cannot divide.
    if (const render::Camera* camera = render::Camera::main()) {
        if (camera->viewport_width > 0) v.x = (v.x - camera->viewport_x) / camera->viewport_width;
        if (camera->viewport_height > 0) v.y = (v.y - camera->viewport_y) / camera->viewport_height;
    }
    return v;
}

int CustomBannerScript::pixelsToBannerSize(int px) {
    // Whole-number product, floating division, halves to the even neighbour.
    return static_cast<int>(std::nearbyint(static_cast<double>(px * 160) / device::screen().dpi));
}

// The density is rounded before multiplying: at 420 dpi 2.625 becomes 3, so 50 dp give 150 pixels.
int CustomBannerScript::bannerSizeToPixels(int dp) {
    return dp * static_cast<int>(std::nearbyint(device::screen().dpi / 160.0));
}

IRONCONVOY_ENUM(CustomBannerPosition) {
    type.value("TOP_LEFT", CustomBannerPosition::TOP_LEFT)
        .value("TOP_CENTER", CustomBannerPosition::TOP_CENTER)
        .value("TOP_RIGHT", CustomBannerPosition::TOP_RIGHT)
        .value("LEFT_MIDDLE", CustomBannerPosition::LEFT_MIDDLE)
        .value("RIGHT_MIDDLE", CustomBannerPosition::RIGHT_MIDDLE)
        .value("BOTTOM_LEFT", CustomBannerPosition::BOTTOM_LEFT)
        .value("BOTTOM_CENTER", CustomBannerPosition::BOTTOM_CENTER)
        .value("BOTTOM_RIGHT", CustomBannerPosition::BOTTOM_RIGHT)
        .value("CUSTOM_POSITION", CustomBannerPosition::CUSTOM_POSITION);
}

// adSize is not registered because on_enabled derives it from the type. ShowAd is registered so
// that it can be reached by name.
IRONCONVOY_COMPONENT(CustomBannerScript) {
    type.field("selectedBannerType", &CustomBannerScript::selectedBannerType)
        .field("selectBannerPosition", &CustomBannerScript::selectBannerPosition)
        .method("ShowAd", &CustomBannerScript::ShowAd);
}

} // namespace Quorvane
