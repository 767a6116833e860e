#pragma once
// Moves the player on foot on its capsule character controller: walk, sprint, crouch,
// prone, jump, lean around corners and swim in water zones, with damage from long falls.
// The player object's origin is at its feet; the capsule and the eye height follow the
// stance. Moves relative to the mouse look's yaw and turns the body with it.
//
// Disabling the walker (the player gets into a vehicle) stops it at once; teleport()
// places the player and stamps moved_time, for which the camera rig follows unsmoothed.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace physics {
class CharacterController;
class Collider;
}

namespace shooter {

class MouseLook;
class PlayerController;
class PlayerInput;

enum class Stance { Stand, Crouch, Prone };

class PlayerWalker : public engine::Component {
public:
    // ---- tuning (metres, seconds, m/s) ----
    float walk_speed = 4.0f;
    float sprint_speed = 7.0f;
    float crouch_speed = 2.0f;
    float prone_speed = 0.9f;
    float swim_speed = 2.5f;
    float jump_speed = 5.5f;      // upward m/s at take-off
    float gravity = 18.0f;        // m/s²
    float stand_height = 1.8f;    // capsule heights by stance
    float crouch_height = 1.2f;
    float prone_height = 0.6f;
    float stand_eye = 1.62f;      // eye heights above the feet by stance
    float crouch_eye = 1.05f;
    float prone_eye = 0.4f;
    float swim_eye = 1.45f;
    float eye_damp_time = 0.12f;  // how fast the eye follows a stance change
    float lean_distance = 0.55f;  // sideways metres at a full lean
    float lean_speed = 4.0f;      // lean amount per second
    float fall_damage_height = 4.0f; // falls up to this many metres do not hurt
    float fall_damage_per_metre = 12.0f;
    engine::Ref<engine::SceneObject> main_object; // the player's template root (its normal parent)
    engine::Ref<MouseLook> look;                  // on the camera pivot: the yaw we walk by
    engine::Ref<engine::SceneObject> lean_point;  // moves with the head when leaning (NPCs aim at it)
    engine::Ref<physics::Collider> lean_collider; // on the lean point; on only while leaning

    // ---- state the camera rig, sights and NPCs read ----
    Stance stance = Stance::Stand;
    bool crouched = false;
    bool prone = false;
    bool sprinting = false;
    bool moving = false;
    bool jumping = false;
    bool swimming = false;
    bool view_underwater = false;
    bool grounded = false;
    float falling_distance = 0.0f; // metres since leaving the ground
    float strafe_input = 0.0f;     // -1..1
    float lean_amount = 0.0f;      // -1 left .. 1 right
    float lean_pos = 0.0f;         // metres sideways (lean_amount × lean_distance)
    float eye_height_target = 1.62f;
    float capsule_height = 1.8f;
    float moved_time = -10.0f;     // scaled clock of the last teleport
    float drop_time = -16.0f;      // scaled clock of the last drop of a carried object
    float last_fall_damage = 0.0f;
    engine::Vec3 velocity{};       // m/s
    // Which way to move and whether to sprint etc., set each frame from the input
    // unless the input component is missing (tests and scripted movers drive these).
    engine::Vec2 move_input{};

    physics::CharacterController* body() const { return body_.get(); }
    float speed() const { return engine::Vec3{velocity.x, 0, velocity.z}.length(); }

    void teleport(engine::Vec3 position, float yaw_degrees);
    void set_stance(Stance s);
    // Starts a jump when standing on the ground; true when it did.
    bool jump();

    void on_first_frame() override;
    void on_frame() override;
    void on_disabled() override;

private:
    void apply_stance();
    void update_lean(float dt, float target);
    bool has_headroom(float height) const;
    void land();

    engine::Ref<physics::CharacterController> body_;
    engine::Ref<PlayerInput> input_;
    engine::Ref<PlayerController> controller_;
    float vertical_speed_ = 0.0f;
    bool was_grounded_ = true;
};

} // namespace shooter
