#pragma once
// The gameplay scene's loading screen. A caller names the target in sceneNameToLoad and
// activates the screen; it runs its bar for maxLoadingTime seconds of game time over a
// random background, then loads the target, or hides itself when there is none. Every
// second screen of the process shows an interstitial at its 75 % point, and a banner
// holder stays up until 90 %.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Image;
class Slider;
} // namespace ui

class FakeLoadingScript : public engine::Component {
public:
    static constexpr float kAdPercent = 75.0f;
    static constexpr float kBannerOffPercent = 90.0f;

    float maxLoadingTime = 5.0f;  // seconds the screen runs (scene-supplied)
    float remainingTime = 0.0f;   // seconds left, set on enabling
    engine::Ref<ui::Image> bgImage;
    std::vector<std::string> arrayOfBg; // background sprites; one is picked per enabling
    engine::Ref<ui::Slider> loadingSlider;
    engine::Ref<engine::SceneObject> mr_bannerObject; // optional banner holder
    bool stop = false;   // the countdown has ended
    bool adStop = false; // this enabling has passed its 75 % point

    // Outlive every screen: the caller's hand-over, and the screens past 75 % so far.
    static std::string sceneNameToLoad;
    static std::int32_t adCount;

    void on_enabled() override;
    void on_frame() override;
    void on_disabled() override;
};
