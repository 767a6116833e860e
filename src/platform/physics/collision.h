#pragma once
// What a collision-begin callback receives. The pointers are valid for the callback only;
// keep an engine::Ref if you need one later.

#include <span>

#include "platform/engine/math.h"

namespace engine {
class SceneObject;
}

namespace physics {

class Collider;
class Rigidbody;

struct ContactPoint {
    engine::Vec3 point{};             // metres, world, midway between the two surfaces
    engine::Vec3 normal{};            // unit, world, from the other collider towards this one
    float separation = 0.0f;          // metres, negative while the shapes overlap
    Collider* this_collider = nullptr;  // the receiver's collider at this point
    Collider* other_collider = nullptr;
};

struct Collision {
    engine::Vec3 relative_velocity{};  // m/s, this body's velocity minus the other's, before the step
    Collider* collider = nullptr;      // the other collider (of the first contact)
    engine::SceneObject* object = nullptr; // the other body's object, or the other collider's
    Rigidbody* rigidbody = nullptr;    // the other body; nullptr for a static collider
    std::span<const ContactPoint> contacts; // every contact point of the pair, at least one
};

} // namespace physics
