#pragma once
// The weapon in first person: moves the held weapon between the hip and the sights as the
// player zooms, bobs it with the stride, sways it with the view and dips it on landing,
// and narrows the camera's view while aiming. Also holds the bob, roll and sway amounts
// the camera rig reads (degrees and metres as noted).

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace render {
class Camera;
}

namespace shooter {

class CameraAnimation;
class PlayerController;
class PlayerWalker;
class WeaponInventory;

class IronSights : public engine::Component {
public:
    // ---- what the camera rig reads ----
    engine::Vec2 cam_pos_bob{0.02f, 0.035f};        // metres per unit of stride
    engine::Vec3 cam_angle_bob{0.05f, 0.05f, 0.06f}; // degrees per unit of stride, per frame
    float roll_return_speed = 8.0f;       // per second
    float roll_return_speed_water = 2.0f; // under water the view drifts back slowly
    float strafe_roll_walk = 1.2f;        // degrees of roll at full strafe
    float strafe_roll_sprint = 2.0f;
    float look_roll = 0.03f;              // roll from turning
    float look_roll_swim = 0.06f;
    float look_roll_slow_motion = 0.01f;

    // ---- written by the rig and by this component ----
    float side = 0.0f;        // sideways sway of the weapon, metres
    float raise = 0.0f;       // upward sway of the weapon, metres
    float jump_amount = 0.0f; // landing dip, metres (negative: down)

    // ---- the weapon ----
    engine::Ref<engine::SceneObject> weapon_pivot; // moved between hip and sights
    engine::Vec3 hip_offset{0.16f, -0.17f, 0.32f}; // weapon pivot's place at the hip (camera space)
    engine::Vec3 hip_angles{0.0f, -5.0f, 0.0f};    // degrees: at the hip the muzzle turns in a little
    float zoom_speed = 9.0f;                      // per second towards the target
    float sway_amount = 0.004f;                   // metres per degree of turn
    float bob_amount = 0.012f;                    // metres of weapon bob per unit of stride
    float default_fov = 65.0f;                    // degrees

    float zoom_blend = 0.0f; // 0 at the hip .. 1 on the sights

    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Ref<PlayerController> controller_;
    engine::Ref<PlayerWalker> walker_;
    engine::Ref<CameraAnimation> anims_;
    engine::Ref<WeaponInventory> inventory_;
    engine::Ref<render::Camera> camera_;
};

} // namespace shooter
