#pragma once
// Turns the camera pivot with the look input. In first person it writes the pivot's
// rotation itself; in third person (third_person set by the camera rig) it only keeps the
// yaw and pitch, which the rig orbits by. Recoil kicks pitch and yaw and settles back.
//
// The camera rig writes most of this state back (on entering and leaving third person), so
// every value it needs is a plain public field.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace shooter {

class PlayerInput;

class MouseLook : public engine::Component {
public:
    float sensitivity = 2.0f;   // degrees per unit of look axis
    float min_pitch = -85.0f;   // degrees, up positive
    float max_pitch = 85.0f;
    float recoil_return = 8.0f; // how fast recoil settles, per second
    engine::Ref<PlayerInput> input; // found on the player when empty

    float yaw = 0.0f;             // degrees
    float pitch = 0.0f;           // degrees, up positive
    float pitch_recoil = 0.0f;    // degrees added to pitch, settling to 0
    float yaw_recoil = 0.0f;
    float horizontal_delta = 0.0f; // yaw change of this frame (gun sway reads it)
    float vertical_delta = 0.0f;
    engine::Quat original_rotation{}; // the three stored rotations the rig resets
    engine::Quat yaw_rotation{};
    engine::Quat pitch_rotation{};
    bool third_person = false;
    bool idle_rotate = false;     // the camera orbits an idle player (the body stays)
    float player_moved_time = 0.0f; // scaled clock of the last rig switch

    void kick(float pitch_degrees, float yaw_degrees); // recoil of a shot
    // Aim assistance over a living target (aim_assist.h): slows `look` and returns the
    // degrees of yaw it draws the view round by this frame.
    float assist(engine::Vec2& look, float dt) const;
    void on_first_frame() override;
    void on_frame() override;
};

} // namespace shooter
