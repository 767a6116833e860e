#pragma once
// How a soldier seen from outside holds his gun. Sits beside the Animator (with its IK pass
// on) and the HumanoidRig of a soldier; each IK pass it places the gun anchor (the object
// the held guns hang from) for the stance, turns the chest into a shouldered aim and puts
// the right hand on the active gun's "Grip" and the left on its fore-end by two-bone IK.
//
// Stances: at the ready (muzzle low ahead), shouldered on the aim (pitch followed, chest
// turned into it) while `aiming` and for `aim_hold_time` after a shot, lowered across the
// chest while `sprinting`. Whoever drives the soldier writes those inputs every frame: the
// kit's ThirdPersonBody for the player; an AI may do the same for its own soldiers.
//
// The active gun is the anchor's first active child; it marks its hold points with child
// objects "HoldGrip" and "HoldForeEnd" (the front of the hand's reach on the fore-end) and
// "HoldForeEndBack" (how far back the hand may slide). A fore-end too far for the left arm has
// the hand slide back along it to where the arm reaches, never short of the gun. A gun
// without a fore-end (a knife) is held in the right hand alone.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
class Transform;
}
namespace anim {
class Animator;
class HumanoidRig;
}

namespace shooter {

class HeldGunPose : public engine::Component {
public:
    enum Stance { kReady = 0, kAim = 1, kSprint = 2 };

    engine::Ref<engine::SceneObject> gun_anchor; // placed every IK pass
    float aim_hold_time = 0.6f;  // seconds shouldered after a shot
    float chest_turn = 20.0f;    // degrees the chest turns into a shouldered aim
    float blend_speed = 7.0f;    // stance changes per second (exponential)

    // ---- written by whoever drives the soldier, every frame ----
    bool aiming = false;
    bool sprinting = false;
    float aim_pitch = 0.0f;          // degrees, up positive
    float last_shot_time = -100.0f;  // scaled clock

    // ---- read back ----
    int stance = kReady;
    float aim_weight = 0.0f;    // 0..1, how far into the shouldered aim
    float sprint_weight = 0.0f; // 0..1, how far into the carry across the chest

    void on_first_frame() override;
    void on_ik(int layer) override;

    // Where the left hand holds a fore-end running from `back` to `front`: the front when
    // the arm (of length `reach` from `shoulder`) gets there, else the frontmost point of
    // the fore-end within reach, else the point of the fore-end nearest the shoulder.
    static engine::Vec3 fore_end_hold(engine::Vec3 shoulder, float reach, engine::Vec3 front, engine::Vec3 back);

private:
    void find_gun();
    engine::Quat stance_rotation(int which) const;
    engine::Vec3 stance_grip(int which) const;

    engine::Ref<anim::Animator> animator_;
    engine::Ref<anim::HumanoidRig> rig_;
    engine::Ref<engine::SceneObject> gun_;
    engine::Ref<engine::SceneObject> grip_, fore_end_, fore_end_back_;
    engine::Quat chest_base_{}, chest_set_{}; // the chest before and after this pose's turn
    bool chest_written_ = false;
    float left_reach_ = 0.0f;
    float last_time_ = -1.0f;
};

} // namespace shooter
