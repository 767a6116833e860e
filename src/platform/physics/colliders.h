#pragma once
// Collision shapes on scene objects. Sizes and centres are in the object's local space and
// scaled by the transform's lossy scale. A collider on an object with a Rigidbody (or on a
// child of one) moves with that body; any other collider is static.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace physics {

class PhysicsSystem;
class Rigidbody;

class Collider : public engine::Component {
public:
    ~Collider() override;

    bool is_trigger = false;        // reports nothing and pushes nothing (kept for scene files)
    bool navigation_static = false; // baked into the navigation mesh when the scene loads
    float friction = 0.6f;          // Coulomb coefficient, unitless
    float bounciness = 0.0f;        // restitution 0..1

    // The body this collider moves with (on this object or a parent), or nullptr when static.
    Rigidbody* attached_rigidbody() const;

    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

    // ---- physics layer's own bookkeeping ----
    struct Handle;
    Handle* handle() const { return handle_; }
    void set_handle(Handle* h) { handle_ = h; }

private:
    Handle* handle_ = nullptr;
};

class BoxCollider : public Collider {
public:
    engine::Vec3 center{};       // metres, local
    engine::Vec3 size{1, 1, 1};  // metres, full edge lengths, local
};

class SphereCollider : public Collider {
public:
    engine::Vec3 center{}; // metres, local
    float radius = 0.5f;   // metres, scaled by the largest axis of the lossy scale
};

class CapsuleCollider : public Collider {
public:
    engine::Vec3 center{}; // metres, local
    float radius = 0.5f;   // metres
    float height = 2.0f;   // metres, end to end including both caps
    int direction = 1;     /* 0 x, 1 y, 2 z */
};

// A static triangle mesh (terrain, buildings). On a moving body it is ignored with a warning.
class MeshCollider : public Collider {
public:
    std::vector<engine::Vec3> vertices;
    std::vector<int> triangles; /* 3 indices per triangle, local space */
};

} // namespace physics
