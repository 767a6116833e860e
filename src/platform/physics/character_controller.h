#pragma once
// The player's capsule on foot: moved by move(), never by the simulation. It slides along
// walls, walks up slopes up to slope_limit and steps onto ledges up to step_offset. Other
// bodies and queries see it as a capsule collider.

#include "platform/physics/colliders.h"

namespace physics {

// What the last move() touched (bit set).
enum CollisionFlags : unsigned {
    kCollidedNone = 0,
    kCollidedSides = 1u << 0,
    kCollidedAbove = 1u << 1,
    kCollidedBelow = 1u << 2,
};

class CharacterController : public Collider {
public:
    engine::Vec3 center{};     // metres, local
    float radius = 0.4f;       // metres
    float height = 1.8f;       // metres, end to end
    float slope_limit = 45.0f; // degrees: steeper ground is a wall
    float step_offset = 0.3f;  // metres: ledges up to this height are stepped onto
    float skin_width = 0.02f;  // metres kept between the capsule and what it touches

    // Moves by `delta` (metres, world) as far as the world allows; returns CollisionFlags.
    unsigned move(engine::Vec3 delta);
    bool is_grounded() const { return grounded_; }
    // m/s: the distance the last move() really went, over the frame time.
    engine::Vec3 velocity() const { return velocity_; }
    // Metres fallen since the controller last stood on ground (0 while grounded).
    float falling_distance() const { return fall_top_ - current_height_; }
    // Metres of the last fall, kept after landing until the next fall starts.
    float last_fall_distance() const { return last_fall_; }
    unsigned collision_flags() const { return flags_; }

private:
    bool grounded_ = false;
    bool started_ = false;
    unsigned flags_ = kCollidedNone;
    engine::Vec3 velocity_{};
    float fall_top_ = 0.0f;
    float current_height_ = 0.0f;
    float last_fall_ = 0.0f;
};

} // namespace physics
