#include "platform/shooter/held_gun_pose.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace shooter {

using anim::HumanBone;
using engine::Quat;
using engine::Vec3;

IRONCONVOY_COMPONENT(HeldGunPose) {
    type.field("gun_anchor", &HeldGunPose::gun_anchor)
        .field("aim_hold_time", &HeldGunPose::aim_hold_time)
        .field("chest_turn", &HeldGunPose::chest_turn)
        .field("blend_speed", &HeldGunPose::blend_speed)
        .field("aiming", &HeldGunPose::aiming)
        .field("sprinting", &HeldGunPose::sprinting)
        .field("aim_pitch", &HeldGunPose::aim_pitch);
}

namespace {

// Where the grip sits from the chest bone, in the body's axes (facing +Z), and which way
// the muzzle points (pitch down positive, yaw towards the right positive), by stance. The
// shouldered aim is placed from the right shoulder instead. (From the chest, so a crouch
// or a lean of the motion carries the gun with it.)
struct Carry {
    Vec3 grip;
    float pitch_down, yaw;
};
constexpr Carry kAtTheReady{{0.18f, 0.05f, 0.18f}, 22.0f, -42.0f};
constexpr Carry kAcrossChest{{0.17f, -0.05f, 0.2f}, 30.0f, -75.0f};
// The butt in the shoulder's pocket: the grip this far in front of the shoulder, along
// the gun, and this far in from it and below it.
constexpr float kButtToGrip = 0.2f;
constexpr Vec3 kPocket{-0.07f, -0.05f, 0.0f};

engine::Transform* marker(engine::SceneObject& gun, const char* name) {
    for (engine::Transform* t : gun.transform().children()) {
        if (t->object().name() == name) return t;
        if (engine::Transform* found = marker(t->object(), name)) return found;
    }
    return nullptr;
}

} // namespace

Vec3 HeldGunPose::fore_end_hold(Vec3 shoulder, float reach, Vec3 front, Vec3 back) {
    if (engine::distance(shoulder, front) <= reach) return front;
    const Vec3 along = front - back;
    const float length2 = along.sqr_length();
    if (length2 < 1e-10f) return back;
    // Points back + t·along; the frontmost with |point - shoulder| = reach is the larger root.
    const Vec3 w = back - shoulder;
    const float b = engine::dot(w, along);
    const float disc = b * b - length2 * (w.sqr_length() - reach * reach);
    if (disc >= 0.0f) {
        const float t = (-b + std::sqrt(disc)) / length2;
        if (t >= 0.0f && t <= 1.0f) return back + along * t;
    }
    // No point of the fore-end within reach: the one nearest the shoulder.
    return back + along * engine::clamp01(-b / length2);
}

void HeldGunPose::on_first_frame() {
    animator_ = object().get_component<anim::Animator>();
    rig_ = object().get_component<anim::HumanoidRig>();
    if (anim::HumanoidRig* rig = rig_.get()) {
        engine::Transform* upper = rig->bone(HumanBone::UpperArmL);
        engine::Transform* lower = rig->bone(HumanBone::LowerArmL);
        engine::Transform* hand = rig->bone(HumanBone::HandL);
        if (upper && lower && hand)
            left_reach_ = 0.995f * (engine::distance(upper->position(), lower->position()) +
                                    engine::distance(lower->position(), hand->position()));
    }
}

void HeldGunPose::find_gun() {
    engine::SceneObject* anchor = gun_anchor.get();
    engine::SceneObject* active = nullptr;
    if (anchor)
        for (engine::Transform* t : anchor->transform().children())
            if (t->object().active_self()) {
                active = &t->object();
                break;
            }
    if (active == gun_.get()) return;
    gun_ = active;
    grip_ = fore_end_ = fore_end_back_ = nullptr;
    if (!active) return;
    if (engine::Transform* t = marker(*active, "HoldGrip")) grip_ = &t->object();
    if (engine::Transform* t = marker(*active, "HoldForeEnd")) fore_end_ = &t->object();
    if (engine::Transform* t = marker(*active, "HoldForeEndBack")) fore_end_back_ = &t->object();
}

void HeldGunPose::on_ik(int layer) {
    anim::Animator* animator = animator_.get();
    anim::HumanoidRig* rig = rig_.get();
    engine::SceneObject* anchor = gun_anchor.get();
    if (layer != 0 || !animator || !rig || !anchor) return;
    engine::Transform* chest = rig->bone(HumanBone::Chest);
    engine::Transform* shoulder_r = rig->bone(HumanBone::UpperArmR);
    engine::Transform* shoulder_l = rig->bone(HumanBone::UpperArmL);
    if (!chest || !shoulder_r || !shoulder_l) return;

    const float now = static_cast<float>(engine::time().time());
    const bool first = last_time_ < 0.0f;
    const float dt = first ? 0.0f : engine::clamp(now - last_time_, 0.0f, 0.1f);
    last_time_ = now;
    const bool shouldered = aiming || now < last_shot_time + aim_hold_time;
    stance = shouldered ? kAim : (sprinting ? kSprint : kReady);
    const float k = first ? 1.0f : 1.0f - std::exp(-blend_speed * dt);
    aim_weight += ((stance == kAim ? 1.0f : 0.0f) - aim_weight) * k;
    sprint_weight += ((stance == kSprint ? 1.0f : 0.0f) - sprint_weight) * k;

    // The chest turns into the aim, right shoulder back, on top of whatever the motion posed.
    // (A rig that nothing else poses keeps the rotation set last time: start from the one before.)
    Quat chest_base = chest->local_rotation();
    if (chest_written_ && chest_base == chest_set_) chest_base = chest_base_;
    chest_base_ = chest_base;
    chest->set_local_rotation(chest_base * Quat::angle_axis(chest_turn * aim_weight, Vec3::up()));
    chest_set_ = chest->local_rotation(); // as stored (normalised), so the next pass can tell
    chest_written_ = true;

    const engine::Transform& body = transform();
    const Quat facing = body.rotation();
    auto carried = [&](const Carry& c, Vec3& grip, Quat& rotation) {
        grip = chest->position() + facing * c.grip;
        rotation = facing * Quat::euler(c.pitch_down, c.yaw, 0.0f);
    };
    Vec3 grip, across_grip;
    Quat rotation, across_rotation;
    carried(kAtTheReady, grip, rotation);
    carried(kAcrossChest, across_grip, across_rotation);
    grip = engine::lerp(grip, across_grip, sprint_weight);
    rotation = engine::slerp(rotation, across_rotation, sprint_weight);
    if (aim_weight > 0.0f) {
        const Quat aim_rotation = facing * Quat::euler(-aim_pitch, 0.0f, 0.0f);
        const Vec3 pocket = shoulder_r->position() + facing * kPocket;
        const Vec3 aim_grip = pocket + aim_rotation * Vec3::forward() * kButtToGrip;
        grip = engine::lerp(grip, aim_grip, aim_weight);
        rotation = engine::slerp(rotation, aim_rotation, aim_weight);
    }
    anchor->transform().set_position(grip);
    anchor->transform().set_rotation(rotation);

    find_gun();
    engine::SceneObject* grip_marker = grip_.get();
    if (!grip_marker) return;
    animator->set_ik_position(anim::IkGoal::RightHand, grip_marker->transform().position());
    animator->set_ik_position_weight(anim::IkGoal::RightHand, 1.0f);
    // Elbows down and out, the right one lifted out to the side on the shoulder.
    const Vec3 right_elbow = engine::lerp(Vec3{0.3f, -0.35f, -0.1f}, Vec3{0.35f, -0.12f, -0.05f}, aim_weight);
    animator->set_ik_hint_position(anim::IkHint::RightElbow, shoulder_r->position() + facing * right_elbow);
    engine::SceneObject* front = fore_end_.get();
    if (!front) return; // a knife: the left hand keeps the motion's swing
    const Vec3 back = fore_end_back_ ? fore_end_back_->transform().position() : front->transform().position();
    const Vec3 hold = fore_end_hold(shoulder_l->position(), left_reach_, front->transform().position(), back);
    animator->set_ik_position(anim::IkGoal::LeftHand, hold);
    animator->set_ik_position_weight(anim::IkGoal::LeftHand, 1.0f);
    animator->set_ik_hint_position(anim::IkHint::LeftElbow, shoulder_l->position() + facing * Vec3{-0.15f, -0.45f, 0.1f});
}

} // namespace shooter
