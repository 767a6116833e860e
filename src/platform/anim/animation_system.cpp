/*
 * Poses animated characters once per frame in two passes. The first advances each eligible
 * animator, lets procedural motion pose it and collects those that want IK. The second runs only
 * if some do: it clears their goals, has the engine's callbacks set new ones, then bends each
 * rig's limbs towards them. IK comes last because it corrects the pose the first pass produced.
 */
#include "platform/anim/animation_system.h"

#include "platform/anim/animator.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/anim/procedural_motion.h"
#include "platform/anim/two_bone_ik.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace anim {

namespace {

// The three joints of one limb, from the body outwards. The table below is indexed by IkGoal, so
// its rows must follow that enum's order.
struct Chain {
    HumanBone root, mid, tip;
};
// In IkGoal order.
constexpr Chain kChains[kIkGoalCount] = {
    {HumanBone::UpperArmL, HumanBone::LowerArmL, HumanBone::HandL},
    {HumanBone::UpperArmR, HumanBone::LowerArmR, HumanBone::HandR},
    {HumanBone::UpperLegL, HumanBone::LowerLegL, HumanBone::FootL},
    {HumanBone::UpperLegR, HumanBone::LowerLegR, HumanBone::FootR},
};

} // namespace

void AnimationSystem::animate(float dt) {
    // Nothing in this walk enables or disables animators, so the list holds still.
    with_ik_.clear();
    for (Animator* animator : Animator::enabled_animators()) {
        // The list of enabled animators is shared by all engines, so those from another engine's
        // scenes are skipped.
        if (&animator->object().scene().engine() != &engine_ || animator->destroy_pending()) continue;
        animator->update(dt);
        if (auto* motion = animator->object().get_component<ProceduralMotion>())
            if (motion->enabled()) motion->apply(*animator);
        if (animator->ik_pass) with_ik_.push_back(animator);
    }
    if (with_ik_.empty()) return;
    for (Animator* animator : with_ik_) animator->clear_ik_goals();
    engine_.run_ik_callbacks(0);
    for (Animator* animator : with_ik_) solve_ik(*animator);
}

void AnimationSystem::solve_ik(Animator& animator) {
    HumanoidRig* rig = animator.object().get_component<HumanoidRig>();
    if (!rig) return;
    for (int g = 0; g < kIkGoalCount; ++g) {
        const IkGoalState& goal = animator.ik_goal(static_cast<IkGoal>(g));
        engine::Transform* root = rig->bone(kChains[g].root);
        engine::Transform* mid = rig->bone(kChains[g].mid);
        engine::Transform* tip = rig->bone(kChains[g].tip);
        // A rig lacking one of these bones loses only that limb.
        if (!root || !mid || !tip) continue;
        if (goal.position_weight > 0.0f) {
            // Without a hint, the joint's current position serves, so the limb keeps bending the
            // way the animation had it.
            engine::Vec3 hint = goal.has_hint ? goal.hint : mid->position();
            solve_two_bone_ik(*root, *mid, *tip, goal.position, hint, goal.position_weight);
        }
        // Applied after the position solve, which turns the tip's parent bones.
        if (goal.rotation_weight > 0.0f)
            tip->set_rotation(engine::slerp(tip->rotation(), goal.rotation, goal.rotation_weight));
    }
}

} // namespace anim
