/*
 * Poses two hand targets from the steering-wheel angle and hands them to the animator's IK.
 * on_frame finds the car above this object and passes its steerWheelAngle to follow_wheel, which
 * clamps it and runs right_hand and left_hand. Each of these rebuilds its live target from stored
 * rest poses, then lets later angle ranges overwrite earlier results, so the order of the blocks
 * matters. on_ik afterwards copies the live targets' world poses into the animator. The rest poses
 * must be stored before a target is first moved.
 */
#include "vehicles/hands.h"

#include "platform/anim/animator.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "vehicles/car.h"

using engine::Quat;
using engine::Ref;
using engine::SceneObject;
using engine::Vec3;

namespace {

constexpr float kWheelLimit = 340.0f; // degrees the hands follow, either way

Quat E(float x, float y, float z) { return Quat::euler(x, y, z); }

// Moves `live` to the pose between `from` and `to` (world poses), t clamped to 0..1.
void blend(SceneObject& live, const engine::Transform& from, const engine::Transform& to, float t) {
    // Position and rotation are both computed before the write, because `from` is often the live
    // target's own transform.
    const Vec3 p = engine::lerp(from.position(), to.position(), t);
    const Quat r = engine::lerp(from.rotation(), to.rotation(), t);
    live.transform().set_position_and_rotation(p, r);
}

void set_local(SceneObject& o, const Quat& r, Vec3 p) {
    o.transform().set_local_rotation(r);
    o.transform().set_local_position(p);
}

// A missing target leaves the stored pose at its default; follow_wheel does not go on to use it,
// as it needs every target.
void take(const Ref<SceneObject>& o, Quat& r, Vec3& p) {
    if (!o) return;
    r = o->transform().local_rotation();
    p = o->transform().local_position();
}

} // namespace

// Walks from this object up through its parents; the nearest car wins, and null means there is
// none.
car* hands::vehicle() const {
    for (const engine::Transform* t = &transform(); t; t = t->parent())
        if (car* c = t->object().get_component<car>()) return c;
    return nullptr;
}

void hands::on_first_frame() {
    anim = object().get_component<anim::Animator>();
    // Poses are kept for the targets that get rewritten (the live ones and the fifth) and for the
    // third, which the twist past 200 degrees starts from. The second and fourth are only read in
    // place.
    take(rightIkTarget, rightHandDefaulRot, rightHandDefaultPos);
    take(leftIkTarget, leftHandDefaulRot, leftHandDefaultPos);
    take(rightIkTarget3, rightHandDefaulRot3, rightHandDefaultPos3);
    take(leftIkTarget3, leftHandDefaulRot3, leftHandDefaultPos3);
    take(rightIkTarget5, rightHandDefaulRot5, rightHandDefaultPos5);
    take(leftIkTarget5, leftHandDefaulRot5, leftHandDefaultPos5);
    rest_taken_ = true;
}

void hands::on_frame() {
    if (car* c = vehicle()) follow_wheel(c->steerWheelAngle);
}

void hands::follow_wheel(float s) {
    // A direct call may come before the first frame, and the hands must not be moved before their
    // rest poses are known.
    if (!rest_taken_) on_first_frame();
    // Every target is required; a vehicle set up without them keeps its arms still.
    const Ref<SceneObject>* all[] = {&leftIkTarget,  &rightIkTarget,  &leftIkTarget2,  &leftIkTarget3,
                                     &leftIkTarget4, &leftIkTarget5,  &rightIkTarget2, &rightIkTarget3,
                                     &rightIkTarget4, &rightIkTarget5};
    for (const Ref<SceneObject>* r : all)
        if (!*r) return;
    s = engine::clamp(s, -kWheelLimit, kWheelLimit);
    steerangle = s;
    right_hand(s);
    left_hand(s);
}

// Places the right hand for wheel angle s. From -40 to 60 degrees it stays at rest; beyond that it
// either twists with the wheel or lets go and travels to another way-point.
void hands::right_hand(float s) {
    SceneObject& live = *rightIkTarget;
    // The twist grows over two ranges: -40 to -100 and -280 to -340. For example s = -70 gives 30,
    // s = -200 gives 0 and s = -310 gives 30 again.
    float a = engine::clamp((s < -190.0f ? -280.0f : -40.0f) - s, 0.0f, 60.0f);
    rightHandAngle = a;
    set_local(live, rightHandDefaulRot * E(-a, 0, 0.5f * a), rightHandDefaultPos - Vec3{0.0013f * a, 0, 0});
    bool open = false;
    if (s > 60.0f) {
        // Runs from 0 at 60 degrees to 1 at 90; s = 75 is halfway from the rest pose just set to
        // the second target.
        blend(live, live.transform(), rightIkTarget2->transform(), s / 30.0f - 2.0f);
        open = true;
    }
    // Starts from the second target, where the blend above ended. At 105 degrees it is halfway to
    // the third, and past 110 the next block replaces the result.
    if (s > 90.0f) blend(live, rightIkTarget2->transform(), rightIkTarget3->transform(), s / 30.0f - 3.0f);
    if (s > 110.0f) {
        open = false;
        const engine::Transform& t3 = rightIkTarget3->transform();
        // The same pose as the twist past 200 degrees begins with: 60 degrees of twist and 0.0013
        // * 60 = 0.078 of shift. Change one and the hand jumps at 200.
        set_local(live, t3.local_rotation() * E(-60, 0, 30), t3.local_position() + Vec3{0, 0, 0.078f});
    }
    if (s < -110.0f) {
        open = true;
        // Leaves the fully twisted grip, starting at 0.2 of the way at -110 and reaching the
        // fourth target at -150.
        blend(live, live.transform(), rightIkTarget4->transform(), s / -50.0f - 2.0f);
    }
    // The blend above has reached its end here, so this one leads from the fourth target to the
    // fifth, arriving at -200.
    if (s < -150.0f) blend(live, live.transform(), rightIkTarget5->transform(), s / -50.0f - 3.0f);
    if (s < -190.0f) {
        open = false;
        // Moves the fifth target itself, always from its stored rest pose so the shift cannot
        // build up. The live hand was blended before this, so it follows on the next call.
        set_local(*rightIkTarget5, rightHandDefaulRot5 * E(-a, 0, 0.5f * a),
                  rightHandDefaultPos5 - Vec3{0, 0, 0.0016f * a});
    }
    if (s > 200.0f) {
        // Untwists from -60 at 200 degrees to 0 at 260, with -30 at 230; from there on the hand
        // rests on the third target's stored pose.
        const float a2 = engine::clamp(s - 260.0f, -60.0f, 0.0f);
        rightHandAngle = a2;
        set_local(live, rightHandDefaulRot3 * E(a2, 0, -0.5f * a2), rightHandDefaultPos3 - Vec3{0, 0, 0.0013f * a2});
    }
    if (anim) anim->set_bool("rightOpen", open);
}

// Mirrors right_hand with the sign of s reversed, so a changed threshold or factor has to be
// changed in both to keep the hands symmetric.
void hands::left_hand(float s) {
    SceneObject& live = *leftIkTarget;
    // Here s = 70 gives 30, s = 200 gives 0 and s = 310 gives 30.
    float b = engine::clamp(s + (s > 190.0f ? -280.0f : -40.0f), 0.0f, 60.0f);
    leftHandAngle = b;
    set_local(live, leftHandDefaulRot * E(-b, 0, -0.5f * b), leftHandDefaultPos + Vec3{0.0013f * b, 0, 0});
    bool open = false;
    if (s < -60.0f) {
        blend(live, live.transform(), leftIkTarget2->transform(), s / -30.0f - 2.0f);
        open = true;
    }
    if (s < -90.0f) blend(live, leftIkTarget2->transform(), leftIkTarget3->transform(), s / -30.0f - 3.0f);
    if (s < -110.0f) {
        open = false;
        const engine::Transform& t3 = leftIkTarget3->transform();
        set_local(live, t3.local_rotation() * E(-60, 0, -30), t3.local_position() + Vec3{0, 0, 0.078f});
    }
    if (s > 110.0f) {
        open = true;
        blend(live, live.transform(), leftIkTarget4->transform(), s / 50.0f - 2.0f);
    }
    if (s > 150.0f) blend(live, live.transform(), leftIkTarget5->transform(), s / 50.0f - 3.0f);
    if (s > 190.0f) {
        open = false;
        set_local(*leftIkTarget5, leftHandDefaulRot5 * E(-b, 0, -0.5f * b),
                  leftHandDefaultPos5 - Vec3{0, 0, 0.0016f * b});
    }
    if (s < -200.0f) {
        // Falls from 60 at -200 degrees to 0 at -260. It stays positive, unlike the right hand's
        // a2, so the signs in the next pose differ.
        const float b2 = engine::clamp(s + 260.0f, 0.0f, 60.0f);
        leftHandAngle = b2;
        set_local(live, leftHandDefaulRot3 * E(-b2, 0, -0.5f * b2), leftHandDefaultPos3 + Vec3{0, 0, 0.0013f * b2});
    }
    if (anim) anim->set_bool("leftOpen", open);
}

// Both live targets are required, while each elbow hint is optional. The layer is ignored, so
// every pass sets the same goals.
void hands::on_ik(int /*layer*/) {
    if (!anim || !leftIkTarget || !rightIkTarget) return;
    if (hintLeft) anim->set_ik_hint_position(anim::IkHint::LeftElbow, hintLeft->transform().position());
    if (hintRight) anim->set_ik_hint_position(anim::IkHint::RightElbow, hintRight->transform().position());
    const engine::Transform& l = leftIkTarget->transform();
    // One weight per hand drives both position and rotation, so a hand cannot follow its target's
    // place without its turn.
    anim->set_ik_position_weight(anim::IkGoal::LeftHand, ikWeightLeft1);
    anim->set_ik_rotation_weight(anim::IkGoal::LeftHand, ikWeightLeft1);
    anim->set_ik_position(anim::IkGoal::LeftHand, l.position());
    anim->set_ik_rotation(anim::IkGoal::LeftHand, l.rotation());
    const engine::Transform& r = rightIkTarget->transform();
    anim->set_ik_position_weight(anim::IkGoal::RightHand, ikWeightRight1);
    anim->set_ik_rotation_weight(anim::IkGoal::RightHand, ikWeightRight1);
    anim->set_ik_position(anim::IkGoal::RightHand, r.position());
    anim->set_ik_rotation(anim::IkGoal::RightHand, r.rotation());
}

IRONCONVOY_COMPONENT(hands) {
    type.field("anim", &hands::anim)
        .field("ikWeightLeft1", &hands::ikWeightLeft1)
        .field("ikWeightRight1", &hands::ikWeightRight1)
        .field("leftIkTarget", &hands::leftIkTarget)
        .field("rightIkTarget", &hands::rightIkTarget)
        .field("leftIkTarget2", &hands::leftIkTarget2)
        .field("leftIkTarget3", &hands::leftIkTarget3)
        .field("leftIkTarget4", &hands::leftIkTarget4)
        .field("leftIkTarget5", &hands::leftIkTarget5)
        .field("rightIkTarget2", &hands::rightIkTarget2)
        .field("rightIkTarget3", &hands::rightIkTarget3)
        .field("rightIkTarget4", &hands::rightIkTarget4)
        .field("rightIkTarget5", &hands::rightIkTarget5)
        .field("hintLeft", &hands::hintLeft)
        .field("hintRight", &hands::hintRight)
        .field("steerangle", &hands::steerangle)
        .field("rightHandAngle", &hands::rightHandAngle)
        .field("leftHandAngle", &hands::leftHandAngle);
}
