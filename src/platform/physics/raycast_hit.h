#pragma once
// One hit of a ray, line or sphere query. Pointers stay valid until the end of the frame.

#include "platform/engine/math.h"

namespace engine {
class SceneObject;
class Transform;
}

namespace physics {

class Collider;
class Rigidbody;

struct RaycastHit {
    engine::Vec3 point{};   // metres, world
    engine::Vec3 normal{};  // unit, world, facing the ray
    float distance = 0.0f;  // metres from the query's origin (for a sphere, its centre's travel)
    Collider* collider = nullptr;
    engine::SceneObject* object = nullptr;   // the collider's object
    engine::Transform* transform = nullptr;  // the collider's transform
    Rigidbody* rigidbody = nullptr;          // the body it moves with, or nullptr
};

// Every layer: the default query mask.
inline constexpr unsigned kAllLayers = 0xffffffffu;

} // namespace physics
