/*
 * Runs the on-foot movement as one fixed sequence per frame. on_frame() takes the input roles,
 * applies stance and jump requests, tests for water, turns the body, and builds a horizontal wish
 * velocity plus a separate vertical speed. Both go into a single move of the character controller,
 * whose results then feed the grounded, landing, eye height and lean state. vertical_speed_
 * carries falls and jumps from frame to frame, and capsule_height is shared by the stance change
 * and the headroom test.
 */
#include "platform/shooter/player_walker.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/layers.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/water_zone.h"

namespace shooter {

IRONCONVOY_ENUM(Stance) { type.value("Stand", Stance::Stand).value("Crouch", Stance::Crouch).value("Prone", Stance::Prone); }

IRONCONVOY_COMPONENT(PlayerWalker) {
    type.field("walk_speed", &PlayerWalker::walk_speed)
        .field("sprint_speed", &PlayerWalker::sprint_speed)
        .field("crouch_speed", &PlayerWalker::crouch_speed)
        .field("prone_speed", &PlayerWalker::prone_speed)
        .field("swim_speed", &PlayerWalker::swim_speed)
        .field("jump_speed", &PlayerWalker::jump_speed)
        .field("gravity", &PlayerWalker::gravity)
        .field("stand_height", &PlayerWalker::stand_height)
        .field("crouch_height", &PlayerWalker::crouch_height)
        .field("prone_height", &PlayerWalker::prone_height)
        .field("stand_eye", &PlayerWalker::stand_eye)
        .field("crouch_eye", &PlayerWalker::crouch_eye)
        .field("prone_eye", &PlayerWalker::prone_eye)
        .field("swim_eye", &PlayerWalker::swim_eye)
        .field("eye_damp_time", &PlayerWalker::eye_damp_time)
        .field("lean_distance", &PlayerWalker::lean_distance)
        .field("lean_speed", &PlayerWalker::lean_speed)
        .field("fall_damage_height", &PlayerWalker::fall_damage_height)
        .field("fall_damage_per_metre", &PlayerWalker::fall_damage_per_metre)
        .field("main_object", &PlayerWalker::main_object)
        .field("look", &PlayerWalker::look)
        .field("lean_point", &PlayerWalker::lean_point)
        .field("lean_collider", &PlayerWalker::lean_collider)
        .field("stance", &PlayerWalker::stance);
}

// The references must be resolved before apply_stance(), which sizes the controller through body_.
// The look takes over the body's yaw here because on_frame() turns the body to the look's yaw, and
// the player would otherwise swing away from the placed direction.
void PlayerWalker::on_first_frame() {
    body_ = object().get_component<physics::CharacterController>();
    input_ = object().get_component<PlayerInput>();
    controller_ = object().get_component<PlayerController>();
    if (!look) look = engine::find_component<MouseLook>();
    if (!body_) engine::log_warning("PlayerWalker on \"" + object().name() + "\": no CharacterController beside it; the player cannot move");
    if (MouseLook* l = look.get()) l->yaw = transform().euler_angles().y;
    apply_stance();
}

// Dropping the vertical speed keeps a re-enabled walker from carrying on with the fall or jump it
// was in.
void PlayerWalker::on_disabled() {
    velocity = {};
    vertical_speed_ = 0.0f;
    moving = sprinting = jumping = false;
    if (physics::Collider* c = lean_collider.get()) c->set_enabled(false);
}

void PlayerWalker::teleport(engine::Vec3 position, float yaw_degrees) {
    transform().set_position(position);
    transform().set_rotation(engine::Quat::angle_axis(yaw_degrees, engine::Vec3::up()));
    // The look gets the same yaw, or the next on_frame() would turn the body back to the old
    // direction.
    if (MouseLook* l = look.get()) l->yaw = yaw_degrees;
    velocity = {};
    vertical_speed_ = 0.0f;
    jumping = false;
    moved_time = static_cast<float>(engine::time().time());
}

// Casts one ray up the middle of the capsule, starting 5 cm below the lower of the current and
// wanted heights. From crouch (1.2) to stand (1.8) it starts at 1.15 and runs 0.70, so it ends at
// 1.85, 5 cm above the new head. The mask leaves out the player, trigger and pickup layers, so
// these do not count as a ceiling. Without a controller there is nothing to fit and the answer is
// yes.
bool PlayerWalker::has_headroom(float height) const {
    const physics::CharacterController* b = body_.get();
    if (!b) return true;
    const engine::Vec3 feet = transform().position();
    physics::RaycastHit hit;
    const float from = std::min(capsule_height, height) - 0.05f;
    const std::uint32_t mask = ~(layers::bit(layers::kPlayer) | layers::bit(layers::kTrigger) | layers::bit(layers::kPickup));
    return !physics::raycast(feet + engine::Vec3{0, from, 0}, engine::Vec3::up(), height - from + 0.05f, hit, mask);
}

void PlayerWalker::set_stance(Stance s) {
    if (s == stance) return;
    const float h = s == Stance::Stand ? stand_height : (s == Stance::Crouch ? crouch_height : prone_height);
    // Only a taller capsule needs the test, so going down is not refused. A refusal is silent:
    // callers who need to know must look at stance afterwards.
    if (h > capsule_height && !has_headroom(h)) return; // a ceiling keeps us down
    stance = s;
    apply_stance();
}

void PlayerWalker::apply_stance() {
    crouched = stance == Stance::Crouch;
    prone = stance == Stance::Prone;
    capsule_height = stance == Stance::Stand ? stand_height : (crouched ? crouch_height : prone_height);
    if (physics::CharacterController* b = body_.get()) {
        b->height = capsule_height;
        b->radius = std::min(b->radius, capsule_height * 0.5f);
        // The centre sits at half the height, which keeps the capsule's bottom at the feet: a
        // crouch of 1.2 puts it at 0.6.
        b->center = {0, capsule_height * 0.5f, 0};
    }
}

// Uses grounded and swimming as the last on_frame() left them. It only sets the upward speed; the
// controller moves in on_frame(). Clearing grounded at once makes a second call before that move
// fail.
bool PlayerWalker::jump() {
    if (!grounded || swimming || jumping) return false;
    if (stance != Stance::Stand) { // the first press stands up
        set_stance(Stance::Stand);
        return false;
    }
    vertical_speed_ = jump_speed;
    jumping = true;
    grounded = false;
    return true;
}

void PlayerWalker::update_lean(float dt, float target) {
    // Moves at a constant rate: at a lean_speed of 4 a full lean from upright takes a quarter of a
    // second, and a swing from left to right takes half a second.
    lean_amount = engine::move_towards(lean_amount, target, lean_speed * dt);
    lean_pos = lean_amount * lean_distance;
    if (physics::Collider* c = lean_collider.get()) {
        const bool on = std::fabs(lean_amount) > 0.1f;
        if (c->enabled() != on) c->set_enabled(on);
    }
    if (engine::SceneObject* p = lean_point.get())
        p->transform().set_position(transform().position() + transform().right() * lean_pos +
                                    engine::Vec3{0, eye_height_target, 0});
}

void PlayerWalker::land() {
    const float fall = body_ ? body_->last_fall_distance() : 0.0f;
    jumping = false;
    last_fall_damage = 0.0f;
    if (fall > fall_damage_height && !swimming) {
        // Only the metres beyond the limit count: with the defaults a 6 m fall gives (6 - 4) * 12
        // = 24 damage.
        last_fall_damage = (fall - fall_damage_height) * fall_damage_per_metre;
        if (PlayerController* pc = controller_.get()) pc->take_damage(last_fall_damage, nullptr, false);
    }
}

void PlayerWalker::on_frame() {
    physics::CharacterController* b = body_.get();
    const float dt = engine::time().delta_time();
    if (!b || dt <= 0.0f) return;

    float lean_target = 0.0f;
    bool sprint_held = false;
    // Without an input component move_input keeps whatever a script stored in it, while sprint and
    // lean stay off because they start from the locals above.
    if (PlayerInput* in = input_.get()) {
        const InputRoles& r = in->roles();
        move_input = r.move;
        sprint_held = r.sprint_held;
        if (r.crouch_pressed) set_stance(stance == Stance::Crouch ? Stance::Stand : Stance::Crouch);
        if (r.prone_pressed) set_stance(stance == Stance::Prone ? Stance::Stand : Stance::Prone);
        if (r.jump_pressed) jump();
        if (r.lean_left_held != r.lean_right_held) lean_target = r.lean_right_held ? 1.0f : -1.0f;
    }

    // Water: swim while the chest is under the surface.
    const engine::Vec3 feet = transform().position();
    WaterZone* water = WaterZone::at(feet + engine::Vec3{0, 1.1f, 0});
    swimming = water != nullptr;
    if (swimming && stance != Stance::Stand) set_stance(Stance::Stand);

    // Turn with the look yaw unless the camera orbits an idle player.
    MouseLook* l = look.get();
    if (l && !(l->third_person && l->idle_rotate))
        transform().set_rotation(engine::Quat::angle_axis(l->yaw, engine::Vec3::up()));

    const float input_len = std::min(1.0f, move_input.length());
    // Sprinting needs forward input, so strafing or backing up stays at walking speed, and it
    // cancels the lean.
    sprinting = sprint_held && stance == Stance::Stand && !swimming && move_input.y > 0.1f;
    if (sprinting) lean_target = 0.0f;
    const float speed_cap = swimming ? swim_speed
                          : sprinting ? sprint_speed
                          : crouched ? crouch_speed
                          : prone ? prone_speed
                                  : walk_speed;
    // Direction and strength are handled apart, so a diagonal is no faster: input (1, 1) has
    // length 1.41, capped to 1. A half-pushed stick (0, 0.5) walks at 2 m/s with the default
    // speed.
    engine::Vec3 wish = transform().right() * move_input.x + transform().forward() * move_input.y;
    wish.y = 0.0f;
    wish = wish.normalized() * (speed_cap * input_len);
    strafe_input = move_input.x;

    if (swimming) {
        // Float with the chest at the surface.
        const float goal = water->surface() - 1.15f;
        // Closes the gap to the floating height at three times its size per second, so 0.5 m too
        // low rises at 1.5 m/s, and the clamp limits larger gaps to 2 m/s. At rest the water
        // probe, 1.1 above the feet, lies 5 cm under the surface, so floating does not end the
        // swim.
        vertical_speed_ = std::clamp((goal - feet.y) * 3.0f, -2.0f, 2.0f);
        jumping = false;
    } else if (b->is_grounded() && !jumping) {
        vertical_speed_ = -2.0f; // keeps us pressed to slopes and steps
    } else {
        // A jump comes here from its first frame, since jumping rules out the grounded branch even
        // while the controller still reports ground.
        vertical_speed_ -= gravity * dt;
    }
    if (jumping && vertical_speed_ <= 0.0f && b->is_grounded()) jumping = false;

    const unsigned flags = b->move(engine::Vec3{wish.x, vertical_speed_, wish.z} * dt);
    // A bumped ceiling ends the rise at once; otherwise the player would hang under it until
    // gravity had used up the remaining speed.
    if ((flags & physics::kCollidedAbove) && vertical_speed_ > 0.0f) vertical_speed_ = 0.0f;
    velocity = b->velocity();
    grounded = b->is_grounded();
    falling_distance = grounded ? 0.0f : std::max(0.0f, b->falling_distance());
    // Compares with the previous frame so that land() runs once per touchdown. was_grounded_
    // starts true, so a player placed on the ground does not land on the first frame.
    if (grounded && !was_grounded_) land();
    if (grounded && vertical_speed_ < 0.0f) jumping = false;
    was_grounded_ = grounded;
    moving = input_len > 0.1f && speed() > 0.2f;

    eye_height_target = swimming ? swim_eye : (crouched ? crouch_eye : (prone ? prone_eye : stand_eye));
    update_lean(dt, (prone || swimming) ? 0.0f : lean_target);
    if (water) view_underwater = feet.y + eye_height_target < water->surface();
    else view_underwater = false;
}

} // namespace shooter
