/*
 * Turns animator states into bone rotations. A state's motion name is looked up in one
 * process-wide table of pose functions; the function fills a Pose with angles relative to the rest
 * pose. apply() then mixes the current and next state's poses, scales the result by the weight and
 * writes it to the rig. Nothing is read back from the bones, so each pass starts from the rest
 * pose and errors do not build up.
 */
#include "platform/anim/procedural_motion.h"

#include <cmath>
#include <map>
#include <utility>

#include "platform/anim/animator.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace anim {

using engine::Quat;
using engine::Vec3;

namespace {

Quat pitch(float degrees) { return Quat::angle_axis(degrees, Vec3::right()); }
Quat roll(float degrees) { return Quat::angle_axis(degrees, Vec3::forward()); }

// Pitch is positive forward-down: a limb hanging down swings forward with negative pitch.
void gait(float phase, Pose& p, float leg_swing, float knee, float arm_swing, float elbow,
          float lean, float bob) {
    // A phase of 1 is a full stride: at 0.25 s is 1, so when walking the left thigh is at -25
    // degrees, forward, and the right one at 25, back.
    float s = std::sin(phase * 2.0f * engine::kPi);
    float c = std::cos(phase * 2.0f * engine::kPi);
    p[HumanBone::UpperLegL] = pitch(-leg_swing * s);
    p[HumanBone::UpperLegR] = pitch(leg_swing * s);
    // The knee bends while its leg swings through, forward of the body.
    p[HumanBone::LowerLegL] = pitch(knee * std::max(0.0f, c));
    p[HumanBone::LowerLegR] = pitch(knee * std::max(0.0f, -c));
    // Each arm swings against the leg on its own side, hence the signs opposite to the thighs'.
    p[HumanBone::UpperArmL] = pitch(arm_swing * s);
    p[HumanBone::UpperArmR] = pitch(-arm_swing * s);
    p[HumanBone::LowerArmL] = pitch(-elbow);
    p[HumanBone::LowerArmR] = pitch(-elbow);
    p[HumanBone::Spine] = pitch(lean);
    p.hips_offset = {0.0f, -bob * std::fabs(c), 0.0f};
}

void idle(float phase, Pose& p) {
    float breath = std::sin(phase * 2.0f * engine::kPi);
    p[HumanBone::Chest] = pitch(-1.5f * breath);
    p[HumanBone::UpperArmL] = roll(-4.0f);
    p[HumanBone::UpperArmR] = roll(4.0f);
    p[HumanBone::LowerArmL] = pitch(-8.0f);
    p[HumanBone::LowerArmR] = pitch(-8.0f);
    p.hips_offset = {0.0f, -0.005f * (breath + 1.0f), 0.0f};
}

void walk(float phase, Pose& p) { gait(phase, p, 25.0f, 35.0f, 15.0f, 15.0f, 3.0f, 0.02f); }
void run(float phase, Pose& p) { gait(phase, p, 45.0f, 80.0f, 35.0f, 75.0f, 12.0f, 0.05f); }

// Rifle at the shoulder: both arms forward, a short recoil kick at the start of each pass.
void shoot(float phase, Pose& p) {
    // Decays from 1 at phase 0 to about 0.05 at 0.25, so the right upper arm starts at -69 degrees
    // and settles near -75.
    float kick = std::exp(-phase * 12.0f);
    p[HumanBone::UpperArmR] = pitch(-75.0f + 6.0f * kick) * roll(-10.0f);
    p[HumanBone::LowerArmR] = pitch(-60.0f);
    p[HumanBone::UpperArmL] = pitch(-85.0f + 6.0f * kick) * roll(20.0f);
    p[HumanBone::LowerArmL] = pitch(-20.0f);
    p[HumanBone::Chest] = pitch(-3.0f * kick);
    p[HumanBone::Spine] = pitch(4.0f);
    p[HumanBone::UpperLegL] = pitch(-10.0f);
    p[HumanBone::LowerLegL] = pitch(12.0f);
}

// Built on first use, so register_motion() works even from another file's static initialiser.
// std::less<> lets a string_view be looked up without making a string.
std::map<std::string, PoseFunction, std::less<>>& motions() {
    static std::map<std::string, PoseFunction, std::less<>> all = {
        {"idle", idle}, {"walk", walk}, {"run", run}, {"shoot", shoot}};
    return all;
}

} // namespace

void register_motion(std::string name, PoseFunction pose) { motions()[std::move(name)] = std::move(pose); }

// The pointer leads into the map: later registrations leave it valid, but replacing the same name
// changes the function behind it.
const PoseFunction* find_motion(std::string_view name) {
    auto it = motions().find(name);
    return it != motions().end() ? &it->second : nullptr;
}

Pose blend(const Pose& a, const Pose& b, float t) {
    Pose out;
    for (int i = 0; i < kHumanBoneCount; ++i) out.rotations[i] = engine::slerp(a.rotations[i], b.rotations[i], t);
    out.hips_offset = engine::lerp(a.hips_offset, b.hips_offset, t);
    return out;
}

Pose ProceduralMotion::pose_of(const AnimatorStateInfo& state) {
    Pose pose;
    const PoseFunction* motion = find_motion(state.motion);
    if (!motion) {
        // insert().second is true only for a name not seen before, so a missing motion is logged
        // once per component, not every frame. An empty name gives the rest pose without a
        // warning.
        if (!state.motion.empty() && warned_.insert(state.motion).second)
            engine::log_warning("ProceduralMotion on \"" + object().name() + "\": no motion \"" +
                                state.motion + "\"");
        return pose;
    }
    float t = state.normalized_time;
    // Looping time wraps (2.3 gives 0.3); otherwise it stops at the last pose (2.3 gives 1).
    float phase = state.loop ? t - std::floor(t) : engine::clamp01(t);
    (*motion)(phase, pose);
    return pose;
}

void ProceduralMotion::apply(const Animator& animator) {
    HumanoidRig* rig = object().get_component<HumanoidRig>();
    if (!rig || !animator.controller()) return;
    Pose pose = pose_of(animator.get_current_state_info(0));
    if (animator.is_in_transition(0))
        pose = blend(pose, pose_of(animator.get_next_state_info(0)), animator.transition_weight());
    pose = blend(Pose{}, pose, weight);
    for (int i = 0; i < kHumanBoneCount; ++i) {
        auto bone = static_cast<HumanBone>(i);
        if (engine::Transform* t = rig->bone(bone)) t->set_local_rotation(rig->rest_rotation(bone) * pose.rotations[i]);
    }
    if (engine::Transform* hips = rig->bone(HumanBone::Hips))
        hips->set_local_position(rig->rest_hips_position() + pose.hips_offset);
}

IRONCONVOY_COMPONENT(ProceduralMotion) { type.field("weight", &ProceduralMotion::weight); }

} // namespace anim
