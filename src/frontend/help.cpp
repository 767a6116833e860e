/*
 * Flips `hide` on an H press seen in a physics step, at most once per frame, and draws the box
 * from that flag in the GUI pass.
 */
#include "frontend/help.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/gui.h"

void help::on_physics_step() {
    const std::int64_t frame = engine::time().frame_count();
    if (frame == flipped_in_frame_ || !input::get_key_down(input::Key::H)) return;
    flipped_in_frame_ = frame;
    hide = !hide;
}

void help::on_gui() {
    if (!hide) gui::box({0.0f, 0.0f, 300.0f, 80.0f}, kText);
}

IRONCONVOY_COMPONENT(help) { type.field("hide", &help::hide); }
