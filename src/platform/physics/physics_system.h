#pragma once
// The physics world: owns the simulation, keeps it in step with the components, runs the
// wheels, reports collision begins and answers queries.
//
// Components join lazily: enabling one queues it, and the next simulate() builds what it
// needs before stepping. Disabling or destroying one removes it at once. Moving a static
// collider's object is not followed: give it a kinematic Rigidbody to move it.
//
// Queries never allocate: raycast_all writes into the caller's buffer.

#include <cstdint>
#include <memory>
#include <span>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"
#include "platform/physics/raycast_hit.h"

namespace physics {

class Collider;
class Rigidbody;
class WheelCollider;

class PhysicsSystem : public engine::System {
public:
    // Registers itself with `engine` and becomes the current world; components already
    // enabled in its scenes join it.
    explicit PhysicsSystem(engine::Engine& engine);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // Builds queued components, runs the wheels, steps, writes poses back and reports the
    // pairs that began touching.
    void simulate(float fixed_dt) override;
    // Applies interpolated poses to the transforms of bodies that ask for them.
    void animate(float dt) override;

    void set_gravity(engine::Vec3 g); // m/s²
    engine::Vec3 gravity() const;

    // ---- layers (0..31, the scene object's layer) ----
    void set_layer_collision(int a, int b, bool collide); // symmetric; all pairs collide at first
    bool layers_collide(int a, int b) const;
    // Whether a body of `layer` is stopped by colliders of the other layers: its row.
    std::uint32_t layer_mask(int layer) const;
    // Switches the pair off (or on again); both colliders keep colliding with the rest.
    void ignore_collision(Collider& a, Collider& b, bool ignore = true);

    // ---- queries (layer_mask: bit n = layer n; triggers are never hit) ----
    // The nearest hit along `direction` within max_distance metres.
    bool raycast(engine::Vec3 origin, engine::Vec3 direction, float max_distance, RaycastHit& hit,
                 std::uint32_t layer_mask = kAllLayers) const;
    // Every hit within max_distance, in the order the world finds them (not sorted); writes
    // at most out.size() and returns how many it wrote.
    int raycast_all(engine::Vec3 origin, engine::Vec3 direction, float max_distance,
                    std::span<RaycastHit> out, std::uint32_t layer_mask = kAllLayers) const;
    // The nearest hit on the segment from start to end.
    bool linecast(engine::Vec3 start, engine::Vec3 end, RaycastHit& hit,
                  std::uint32_t layer_mask = kAllLayers) const;
    // A sphere of `radius` metres swept along `direction`; shapes it starts inside are missed.
    // `skip`, when given, is a body the sphere passes through (a camera looking out of it).
    bool sphere_cast(engine::Vec3 origin, float radius, engine::Vec3 direction, float max_distance,
                     RaycastHit& hit, std::uint32_t layer_mask = kAllLayers,
                     const Rigidbody* skip = nullptr) const;

    // Bodies and static colliders currently in the world (for tests and the debug overlay).
    int body_count() const;
    int static_collider_count() const;
    // Pairs the narrow phase is keeping contact points for (tests: what it works on).
    int contact_manifold_count() const;

    // The Bullet side, for this folder's own source files.
    struct Impl;
    Impl& impl() { return *impl_; }
    const Impl& impl() const { return *impl_; }

private:
    engine::Engine& engine_;
    std::unique_ptr<Impl> impl_;
};

// The most recently created system still alive, or nullptr.
PhysicsSystem* current_world();

// ---- the same over the current world (nothing hit when there is none) ----
bool raycast(engine::Vec3 origin, engine::Vec3 direction, float max_distance, RaycastHit& hit,
             std::uint32_t layer_mask = kAllLayers);
int raycast_all(engine::Vec3 origin, engine::Vec3 direction, float max_distance,
                std::span<RaycastHit> out, std::uint32_t layer_mask = kAllLayers);
bool linecast(engine::Vec3 start, engine::Vec3 end, RaycastHit& hit,
              std::uint32_t layer_mask = kAllLayers);
bool sphere_cast(engine::Vec3 origin, float radius, engine::Vec3 direction, float max_distance,
                 RaycastHit& hit, std::uint32_t layer_mask = kAllLayers,
                 const Rigidbody* skip = nullptr);
void set_layer_collision(int a, int b, bool collide);
void ignore_collision(Collider& a, Collider& b, bool ignore = true);

} // namespace physics
