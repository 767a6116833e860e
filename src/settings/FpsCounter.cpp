/*
 * Turns the real frame time, smoothed over recent calls of on_gui, into the text of one small box
 * while the setting is on.
 */
#include "settings/FpsCounter.h"

#include <cstdio>

#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/gui.h"
#include "settings/Settings.h"

namespace settings {

void FpsCounter::AddTo(engine::Engine& engine) {
    engine.persistent_scene().create_object("FpsCounter").add_component<FpsCounter>();
}

void FpsCounter::on_gui() {
    if (!fps_counter_on()) return;
    // Real frame time, so a paused game still shows its frame rate.
    const float dt = engine::time().unscaled_delta_time();
    // The first positive frame time is taken whole; later ones count for a tenth. An average of
    // 0.020 s and a frame of 0.010 s give 0.019 s, shown as "53 FPS".
    if (dt > 0.0f) smoothed_ = smoothed_ > 0.0f ? smoothed_ * 0.9f + dt * 0.1f : dt;
    std::snprintf(text_, sizeof text_, "%.0f FPS", smoothed_ > 0.0f ? 1.0f / smoothed_ : 0.0f);
    const device::SafeInsets& in = device::screen().safe_insets;
    gui::Style look = gui::box_style();
    look.alignment = gui::TextAlignment::MiddleCenter;
    look.font_size = 18.0f;
    look.bold = true;
    gui::box({in.left + 8.0f, in.top + 8.0f, 96.0f, 30.0f}, text_, look);
}

IRONCONVOY_COMPONENT(FpsCounter) {}

} // namespace settings
