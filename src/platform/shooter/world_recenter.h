#pragma once
// Keeps far-travelled players near the origin, where floats are precise: once the player is
// further than `threshold` metres from it on the ground plane, every root object of the
// scene moves back by the player's offset in one step. The camera rig snaps instead of
// smoothing across that step (it reads recenter_time).

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace shooter {

class WorldRecenter : public engine::Component {
public:
    float threshold = 0.0f; // metres; 0 never recenters (static colliders do not follow a step)
    float recenter_time = -10.0f; // scaled clock of the last step
    engine::Vec3 total_shift{};   // what the world has moved so far

    // Moves the world by -offset now.
    void recenter(engine::Vec3 offset);
    void on_frame() override;
};

} // namespace shooter
