/*
 * Advances a stride phase from the walker's speed and turns it into smoothed position and angle
 * offsets. When there is no walker, or it is not stepping on the ground, the targets are zero and
 * the offsets fade out.
 */
#include "platform/shooter/camera_animation.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/shooter/player_walker.h"

namespace shooter {

IRONCONVOY_COMPONENT(CameraAnimation) {
    type.field("strides_per_metre", &CameraAnimation::strides_per_metre).field("walker", &CameraAnimation::walker);
}

void CameraAnimation::on_first_frame() {
    if (!walker) walker = engine::find_component<PlayerWalker>();
}

void CameraAnimation::on_frame() {
    const float dt = engine::time().delta_time();
    if (dt <= 0.0f) return;
    const PlayerWalker* w = walker.get();
    const bool stepping = w && w->moving && w->grounded && !w->swimming;
    // The stride's size follows the speed; standing still the head settles back.
    const float strength = stepping ? std::min(1.0f, w->speed() / std::max(0.1f, w->walk_speed)) : 0.0f;
    // At 2 m/s and 0.55 strides per metre the phase gains 1.1 turns a second. fmod keeps it within
    // one turn, so float precision does not decay on long walks.
    if (stepping) phase = std::fmod(phase + w->speed() * strides_per_metre * 2.0f * engine::kPi * dt, 2.0f * engine::kPi);
    const float s = std::sin(phase), c = std::cos(phase);
    // Capped at 1 so that a long frame lands on the target and not past it: a dt of 0.2 would give
    // 1.6.
    const float blend = std::min(1.0f, 8.0f * dt);
    // The vertical part uses |cos|, so the head dips twice per cycle, once for each sideways
    // swing.
    position_anim = engine::Vec2{engine::lerp(position_anim.x, s * strength, blend),
                                 engine::lerp(position_anim.y, -std::fabs(c) * strength, blend)};
    angle_anim = engine::lerp(angle_anim, engine::Vec3{s, std::fabs(c), s} * strength, blend);
}

} // namespace shooter
