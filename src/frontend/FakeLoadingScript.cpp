/*
 * Drives a timed loading bar that does not measure any real loading. Enabling resets the countdown
 * and both flags, each frame then moves the bar and fires the ad, banner and load steps as their
 * marks are passed, and disabling clears the target. The target is static, so a caller must set it
 * anew for each showing, before the countdown ends.
 */
#include "frontend/FakeLoadingScript.h"

#include "ads/AdManager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

std::string FakeLoadingScript::sceneNameToLoad;
std::int32_t FakeLoadingScript::adCount = 0;

void FakeLoadingScript::on_enabled() {
    remainingTime = maxLoadingTime;
    if (arrayOfBg.empty()) {
        engine::log_warning("FakeLoadingScript: arrayOfBg holds no background");
    } else if (ui::Image* bg = bgImage.get()) {
        // The size is passed as the upper bound, which relies on range() leaving that bound out.
        bg->sprite = arrayOfBg[static_cast<std::size_t>(
            engine::random().range(0, static_cast<int>(arrayOfBg.size())))];
    }
    stop = false;
    adStop = false;
    if (engine::SceneObject* banner = mr_bannerObject.get()) banner->set_active(true);
}

void FakeLoadingScript::on_frame() {
    if (stop) return;
    remainingTime -= engine::time().delta_time();
    // With 5 s in all and 1.25 s remaining, left is 0.25, the bar 0.75 and percent 75. A maximum
    // of zero or less gives 100 percent, so every step fires in the first frame.
    const float left = maxLoadingTime > 0.0f ? remainingTime / maxLoadingTime : 0.0f;
    if (ui::Slider* slider = loadingSlider.get()) slider->set_value(1.0f - left);
    const float percent = 100.0f - left * 100.0f;

    if (percent >= kAdPercent && !adStop) {
        // Set before the count so that later frames past the mark do not count this showing again.
        adStop = true;
        ++adCount;
        // Counted whether or not an ad is there, so a miss does not shift the rhythm.
        if (adCount % 2 == 0 && Quorvane::AdManager::isInterstitialAvailable())
            Quorvane::AdManager::ShowInterstitial();
    }
    if (percent >= kBannerOffPercent)
        if (engine::SceneObject* banner = mr_bannerObject.get(); banner && banner->active_self())
            banner->set_active(false);

    if (remainingTime <= 0.0f) {
        // The load is asynchronous and frames may still follow; without this flag each of them
        // would ask for it again.
        stop = true;
        // No target, or one that cannot load: the screen goes, the level comes back.
        if (sceneNameToLoad.empty() || !engine::current_engine().load_scene_async(sceneNameToLoad))
            object().set_active(false);
    }
}

void FakeLoadingScript::on_disabled() {
    // Also runs when the scene unloads: a later screen must not reuse a stale target.
    sceneNameToLoad.clear();
    if (engine::SceneObject* banner = mr_bannerObject.get()) banner->set_active(false);
}

IRONCONVOY_COMPONENT(FakeLoadingScript) {
    type.field("maxLoadingTime", &FakeLoadingScript::maxLoadingTime)
        .field("remainingTime", &FakeLoadingScript::remainingTime)
        .field("bgImage", &FakeLoadingScript::bgImage)
        .field("arrayOfBg", &FakeLoadingScript::arrayOfBg)
        .field("loadingSlider", &FakeLoadingScript::loadingSlider)
        .field("mr_bannerObject", &FakeLoadingScript::mr_bannerObject)
        .field("stop", &FakeLoadingScript::stop)
        .field("adStop", &FakeLoadingScript::adStop);
}
