/*
 * Turns its own transform against the latest look movement and eases it back once the view is
 * still. The look deltas are scaled and clamped into target angles, which the stored raise and
 * side approach before they become the local rotation. Without a MouseLook the targets are 0.
 */
#include "platform/shooter/gun_sway.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/mouse_look.h"

namespace shooter {

IRONCONVOY_COMPONENT(GunSway) {
    type.field("degrees_per_turn", &GunSway::degrees_per_turn)
        .field("max_degrees", &GunSway::max_degrees)
        .field("settle_speed", &GunSway::settle_speed)
        .field("look", &GunSway::look);
}

void GunSway::on_first_frame() {
    if (!look) look = engine::find_component<MouseLook>();
}

void GunSway::on_frame() {
    const float dt = engine::time().delta_time();
    if (dt <= 0.0f) return;
    float dx = 0.0f, dy = 0.0f;
    if (const MouseLook* l = look.get()) {
        dx = l->horizontal_delta;
        dy = l->vertical_delta;
    }
    const float k = std::min(1.0f, settle_speed * dt);
    // With the defaults, a delta of 20 asks for -7 degrees and is clamped to -4; at a dt of 0.016,
    // k is 0.128, so one frame from rest reaches -0.512.
    local_side = engine::lerp(local_side, std::clamp(-dx * degrees_per_turn, -max_degrees, max_degrees), k);
    local_raise = engine::lerp(local_raise, std::clamp(dy * degrees_per_turn, -max_degrees, max_degrees), k);
    transform().set_local_rotation(engine::Quat::euler(local_raise, local_side, 0.0f));
}

} // namespace shooter
