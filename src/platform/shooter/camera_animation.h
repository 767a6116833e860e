#pragma once
// The head's walking motion, on the camera pivot: a stride cycle driven by the walker's
// speed, as unit-sized position (x, y) and angle (x, y, z) offsets. The camera rig scales
// them by the iron sights' bob amounts, so this component only says where in the stride
// the head is.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace shooter {

class PlayerWalker;

class CameraAnimation : public engine::Component {
public:
    float strides_per_metre = 0.55f; // full bob cycles per metre walked
    engine::Ref<PlayerWalker> walker; // found in the scene when empty

    engine::Vec2 position_anim{}; // x sideways, y up, about -1..1
    engine::Vec3 angle_anim{};    // x, y, z, about -1..1
    float phase = 0.0f;           // radians

    void on_first_frame() override;
    void on_frame() override;
};

} // namespace shooter
