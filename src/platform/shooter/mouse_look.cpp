/*
 * Turns look input into a view direction, keeping the aimed yaw and pitch apart from the recoil
 * offsets added on top. Each unpaused frame the input first passes through assist(), then moves
 * yaw and pitch, then recoil decays, and the rotations are built last from the sums. kick() only
 * adds to the offsets, so a shot never alters the aim the view settles back to.
 */
#include "platform/shooter/mouse_look.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/aim_assist.h"
#include "platform/shooter/damageable.h"
#include "platform/shooter/layers.h"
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

// Does nothing without look input, so the view never turns by itself. It runs before this frame's
// input is applied, and so casts along the previous yaw and pitch. `look` stays slowed even when
// the returned pull is 0.
float MouseLook::assist(engine::Vec2& look, float dt) const {
    const AimAssist& a = aim_assist();
    if (look.x == 0.0f && look.y == 0.0f) return 0.0f;
    input::AxisDevice device = input::axis_device("Mouse X");
    if (device == input::AxisDevice::None) device = input::axis_device("Mouse Y");
    const bool wanted = (device == input::AxisDevice::Stick && a.stick) || (device == input::AxisDevice::Touch && a.touch);
    if (!wanted) return 0.0f;
    const engine::Quat view = engine::Quat::angle_axis(yaw + yaw_recoil, engine::Vec3::up()) *
                              engine::Quat::angle_axis(-(pitch + pitch_recoil), engine::Vec3::right());
    const engine::Vec3 origin = transform().position();
    physics::RaycastHit hit;
    if (!physics::raycast(origin, view * engine::Vec3::forward(), a.range, hit, layers::kShotMask) || !hit.object)
        return 0.0f;
    const Damageable* target = hit.object->get_component_in_parent<Damageable>();
    if (!target || !target->alive()) return 0.0f;
    look = look * a.slow_down;
    // Round towards the target's middle, level only (its feet would pull the view down).
    const engine::Vec3 to = target->transform().position() - origin;
    // Straight above or below there is no heading to turn to.
    if (to.x == 0.0f && to.z == 0.0f) return 0.0f;
    float error = std::atan2(to.x, to.z) * engine::kRad2Deg - (yaw + yaw_recoil);
    // Takes the short way round: heading 10 with yaw 350 gives -340, which becomes 20.
    error = std::remainder(error, 360.0f);
    const float most = a.pull_degrees * dt;
    return std::clamp(error, -most, most);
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
    const float pull = assist(look, dt);
    horizontal_delta = look.x * sensitivity + pull;
    vertical_delta = look.y * sensitivity;
    // Keeps the sign, so yaw stays between -360 and 360.
    yaw = std::fmod(yaw + horizontal_delta, 360.0f);
    // The limits bind the aimed pitch only; recoil is added afterwards and can carry the view past
    // them.
    pitch = std::clamp(pitch + vertical_delta, min_pitch, max_pitch);
    // The cap stops a long frame from overshooting zero: at 8 per second, 0.016 s removes 12.8%
    // and anything from 0.125 s removes all.
    const float settle = std::min(1.0f, recoil_return * dt);
    pitch_recoil -= pitch_recoil * settle;
    yaw_recoil -= yaw_recoil * settle;
    yaw_rotation = engine::Quat::angle_axis(yaw + yaw_recoil, engine::Vec3::up());
    pitch_rotation = engine::Quat::angle_axis(-(pitch + pitch_recoil), engine::Vec3::right());
    // Pitch applies first and yaw then turns about the world's up, which keeps the horizon level.
    if (!third_person) transform().set_rotation(yaw_rotation * pitch_rotation);
}

} // namespace shooter
