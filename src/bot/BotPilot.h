#pragma once
// Walks the bot to a place: along a path over the navigation mesh when the scene has one
// (src/platform/nav queries), else straight there. Each frame it says which way to face,
// whether to walk or sprint, and whether to jump (when it makes no headway).

#include <cstddef>
#include <cstdint>

#include "platform/engine/math.h"
#include "platform/nav/nav_queries.h"

namespace bot {

struct Steering {
    float yaw = 0.0f;     // degrees to face, from +Z towards +X
    float forward = 0.0f; // the "Vertical" axis
    bool sprint = false;
    bool jump = false;
    bool arrived = false;
};

class BotPilot {
public:
    float arrive_radius = 0.8f;  // m
    float sprint_beyond = 10.0f; // m left on the path

    // Plans from `from` to `to`. True when it planned over the navigation mesh.
    bool go_to(engine::Vec3 from, engine::Vec3 to);
    // For a vehicle `half_width` m either side of the path: the path gets a point every
    // `spacing` m, each moved off walls within reach (seen by side rays on `layer_mask`,
    // `height` m up) or centred in a gap narrower than the vehicle. The mesh is baked for a
    // soldier, whose path runs a hand's breadth from every corner.
    void widen(float half_width, float spacing, float height, std::uint32_t layer_mask);
    // Which way and how to move from `feet`, facing `yaw` now, `dt` seconds since the last call.
    Steering steer(engine::Vec3 feet, float yaw, float dt);
    engine::Vec3 destination() const { return destination_; }
    float remaining(engine::Vec3 feet) const;
    int stuck_count() const { return stuck_count_; }

private:
    nav::NavPath path_;
    std::size_t corner_ = 0;
    engine::Vec3 destination_{};
    float best_distance_ = 0.0f;
    float since_progress_ = 0.0f;
    int stuck_count_ = 0;
};

} // namespace bot
