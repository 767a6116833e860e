#pragma once
// Turns the weapon root a little against the view's motion, so the gun seems to have
// weight. The camera rig switches it off in third person and back on (raise and side 0).

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace shooter {

class MouseLook;

class GunSway : public engine::Component {
public:
    float degrees_per_turn = 0.35f; // of weapon turn per degree of view turn
    float max_degrees = 4.0f;
    float settle_speed = 8.0f; // per second
    engine::Ref<MouseLook> look;

    float local_raise = 0.0f; // degrees, pitch of the weapon root
    float local_side = 0.0f;  // degrees, yaw of the weapon root

    void on_first_frame() override;
    void on_frame() override;
};

} // namespace shooter
