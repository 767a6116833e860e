#include "frontend/loadingManager.h"

#include "ads/AdManager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/slider.h"

void loadingManager::on_enabled() {
    adShow = false;
    CurrentTime = 0.0f;
    // The moment the player asked for the next screen: load-time measurements start here.
    engine::log_info("Loading panel: \"" + SceneName(NextScen) + "\" after its bar");
}

float loadingManager::BarValue() const {
    // No time to fill: the load starts on the first frame with the bar still empty, so it
    // is not a panel that showed 70 % and asks for no interstitial.
    if (LoadingTime <= 0.0f) return 0.0f;
    return engine::clamp01(CurrentTime / LoadingTime);
}

void loadingManager::on_frame() {
    if (isLoading) return;
    // The bar shows the time from before this frame's step, so it never shows full before
    // the load begins.
    const float shown = BarValue();
    if (ui::Slider* slider = loadingSlider.get()) slider->set_value(shown);
    CurrentTime += engine::time().delta_time();

    engine::Engine& engine = engine::current_engine();
    // The splash scene never shows an interstitial: the ad network has barely started.
    if (ShowAdCall && engine.active_scene().build_index() != 0 && !adShow && shown >= kAdPoint) {
        adShow = true;
        Quorvane::AdManager::ShowInterstitial();
    }
    if (CurrentTime >= LoadingTime) {
        // A load that cannot start (the scene is not in this build, or its file broke) must
        // not leave the player on a bar that never ends: the panel closes, the screen under
        // it comes back, and the UI says the screen could not be opened.
        if (!engine.load_scene_async(SceneName(NextScen))) {
            object().set_active(false);
            return;
        }
        isLoading = true;
    }
}

IRONCONVOY_COMPONENT(loadingManager) {
    type.field("ShowAdCall", &loadingManager::ShowAdCall)
        .field("LoadingTime", &loadingManager::LoadingTime)
        .field("CurrentTime", &loadingManager::CurrentTime)
        .field("loadingSlider", &loadingManager::loadingSlider)
        .field("NextScen", &loadingManager::NextScen)
        .field("isLoading", &loadingManager::isLoading)
        .field("adShow", &loadingManager::adShow);
}
