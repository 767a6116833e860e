#pragma once
// Two-bone inverse kinematics (shoulder-elbow-hand, hip-knee-foot): turns `root` and `mid`
// so that `tip` reaches `target`, keeping both bone lengths. The bend lies in the plane of
// root, target and `hint` (the elbow points towards the hint). A target out of reach
// stretches the chain straight towards it; `weight` (0..1) blends from the current pose
// to the solved one. Only rotations change.

#include "platform/engine/math.h"
#include "platform/engine/transform.h"

namespace anim {

void solve_two_bone_ik(engine::Transform& root, engine::Transform& mid, engine::Transform& tip,
                       engine::Vec3 target, engine::Vec3 hint, float weight);

} // namespace anim
