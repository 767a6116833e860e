#pragma once
// The driver's two arms for the interior view, from the shoulders: an upper arm, a forearm
// and a gloved hand each, in `sleeve_color`, on bones named as a humanoid rig expects
// ("upper_arm_l", "lower_arm_l", "hand_l", ...), with a HumanoidRig that names them, so the
// IK pass bends them towards hand targets. The object's origin is between the shoulders;
// the arms hang down its -Y.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class DriverArmsModel : public engine::Component {
public:
    static constexpr float kShoulderWidth = 0.38f; // metres
    static constexpr float kUpperArm = 0.3f, kForearm = 0.28f;
    engine::Color sleeve_color{0.29f, 0.34f, 0.16f, 1.0f};

    void on_created() override;
};
