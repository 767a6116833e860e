#pragma once
// Poses a humanoid rig from its animator: each state's motion name picks a pose function
// (idle, walk, run and shoot are built in), played at the state's normalized time and
// blended across transitions. Sits beside the Animator and the HumanoidRig; the animation
// system applies it after advancing the animator, before the IK pass.

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "platform/anim/humanoid_rig.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace anim {

class Animator;
struct AnimatorStateInfo;

// Rotations relative to the rest pose, per bone, and how far the hips move.
struct Pose {
    std::array<engine::Quat, kHumanBoneCount> rotations{};
    engine::Vec3 hips_offset{};
    engine::Quat& operator[](HumanBone b) { return rotations[static_cast<int>(b)]; }
};

// `phase` is 0..1 through one pass of the motion.
using PoseFunction = std::function<void(float phase, Pose& out)>;

// Adds or replaces a motion for every ProceduralMotion.
void register_motion(std::string name, PoseFunction pose);
// nullptr when no motion has this name.
const PoseFunction* find_motion(std::string_view name);

Pose blend(const Pose& a, const Pose& b, float t);

class ProceduralMotion : public engine::Component {
public:
    float weight = 1.0f; // 0: the rest pose, 1: the full motion

    // Writes the pose of the animator's current (and next) state to the rig beside it.
    void apply(const Animator& animator);
    // The pose for one state, as apply() uses it.
    Pose pose_of(const AnimatorStateInfo& state);

private:
    std::unordered_set<std::string> warned_;
};

} // namespace anim
