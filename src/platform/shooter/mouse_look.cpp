/*
 * Turns look input into yaw and pitch, lays the decaying recoil on top and, in first person,
 * writes the result to the transform. Recoil is kept apart from yaw and pitch, so a kick dies away
 * and leaves the player's own aim unchanged.
 */
#include "platform/shooter/mouse_look.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/player_input.h"

namespace shooter {

IRONCONVOY_COMPONENT(MouseLook) {
    type.field("sensitivity", &MouseLook::sensitivity)
        .field("min_pitch", &MouseLook::min_pitch)
        .field("max_pitch", &MouseLook::max_pitch)
        .field("recoil_return", &MouseLook::recoil_return)
        .field("input", &MouseLook::input)
        .field("yaw", &MouseLook::yaw)
        .field("pitch", &MouseLook::pitch);
}

void MouseLook::kick(float pitch_degrees, float yaw_degrees) {
    pitch_recoil += pitch_degrees;
    yaw_recoil += yaw_degrees;
}

void MouseLook::on_first_frame() {
    if (!input) input = engine::find_component<PlayerInput>();
    original_rotation = transform().rotation();
}

void MouseLook::on_frame() {
    const float dt = engine::time().delta_time();
    if (dt <= 0.0f) return; // paused: the view holds still
    engine::Vec2 look{};
    if (PlayerInput* in = input.get()) look = in->roles().look;
    horizontal_delta = look.x * sensitivity;
    vertical_delta = look.y * sensitivity;
    // fmod keeps the sign, so yaw stays between -360 and 360: -350 turned by -20 becomes -10.
    yaw = std::fmod(yaw + horizontal_delta, 360.0f);
    pitch = std::clamp(pitch + vertical_delta, min_pitch, max_pitch);
    // Capped at 1 so that a long frame brings recoil to zero instead of past it.
    const float settle = std::min(1.0f, recoil_return * dt);
    pitch_recoil -= pitch_recoil * settle;
    yaw_recoil -= yaw_recoil * settle;
    yaw_rotation = engine::Quat::angle_axis(yaw + yaw_recoil, engine::Vec3::up());
    pitch_rotation = engine::Quat::angle_axis(-(pitch + pitch_recoil), engine::Vec3::right());
    // Yaw stands on the left so that it turns about the world's up axis and pitch about the
    // already turned right axis. Swapped, looking up and turning would roll the view.
    if (!third_person) transform().set_rotation(yaw_rotation * pitch_rotation);
}

} // namespace shooter
