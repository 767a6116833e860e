#pragma once
// What components ask of the inverse-kinematics pass: goals for hands and feet and hints
// for elbows and knees. They hold for one pass: the animation system clears them before it
// calls the components' on_ik.

#include <array>

#include "platform/engine/math.h"

namespace anim {

enum class IkGoal { LeftHand, RightHand, LeftFoot, RightFoot };
enum class IkHint { LeftElbow, RightElbow, LeftKnee, RightKnee };
inline constexpr int kIkGoalCount = 4;

struct IkGoalState {
    engine::Vec3 position{};
    engine::Quat rotation{};
    float position_weight = 0.0f; // 0..1
    float rotation_weight = 0.0f; // 0..1
    engine::Vec3 hint{};          // where the elbow or knee should point
    bool has_hint = false;
};

using IkGoals = std::array<IkGoalState, kIkGoalCount>;

} // namespace anim
