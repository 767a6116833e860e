#pragma once
// A menu scene's loading panel. It stays inactive until a menu handler activates it, then
// fills its bar over LoadingTime seconds of game time and only then loads NextScen: the
// bar shows time, not the load's progress. Outside the splash scene it asks for one
// interstitial per enabling once the bar reaches 70 %.

#include "core/Scenes.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Slider;
}

class loadingManager : public engine::Component {
public:
    static constexpr float kAdPoint = 0.7f; // bar value at which the interstitial is asked for

    bool ShowAdCall = true;
    float LoadingTime = 3.0f; // seconds to fill the bar (scene-supplied)
    float CurrentTime = 0.0f; // seconds since the panel was enabled
    engine::Ref<ui::Slider> loadingSlider; // 0..1
    Scenes NextScen = Scenes::MainMenu;
    bool isLoading = false; // the load has been started; never cleared, so it starts once
    bool adShow = false;    // this enabling has asked for its interstitial

    void on_enabled() override;
    void on_frame() override;

private:
    float BarValue() const;
};
