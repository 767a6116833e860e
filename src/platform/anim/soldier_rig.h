#pragma once
// The procedural soldier skeleton: a 1.8 m tall hierarchy of bone objects under `root`
// (root at the feet, facing +Z, arms hanging), with a HumanoidRig on `root` naming them.

#include "platform/anim/humanoid_rig.h"

namespace engine {
class SceneObject;
}

namespace anim {

inline constexpr float kSoldierHeight = 1.8f;

HumanoidRig& build_soldier_rig(engine::SceneObject& root);

} // namespace anim
