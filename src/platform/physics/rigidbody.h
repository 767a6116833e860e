#pragma once
// A simulated body. Its shape is the compound of the colliders on its object and on its
// children (down to any nested body). The body is created in the physics step after it is
// first enabled; values set before then are applied when it is.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace physics {

class Rigidbody : public engine::Component {
public:
    ~Rigidbody() override;

    float mass = 1.0f;             // kg, > 0
    float drag = 0.0f;             // 1/s: linear velocity decays as exp(-drag * t)
    float angular_drag = 0.05f;    // 1/s: angular velocity decays as exp(-angular_drag * t)
    bool use_gravity = true;
    bool is_kinematic = false;     // moved by its transform only, pushes dynamic bodies
    bool interpolate = false;      // the transform shows a pose blended between the last two steps
    engine::Vec3 center_of_mass{}; // metres, in the object's local space (scaled)

    // ---- state (world space) ----
    engine::Vec3 velocity() const;          // m/s
    void set_velocity(engine::Vec3 v);      // m/s
    engine::Vec3 angular_velocity() const;  // rad/s, around the world axes
    void set_angular_velocity(engine::Vec3 w); // rad/s
    engine::Vec3 position() const;          // metres, the object's position as simulated
    engine::Quat rotation() const;
    engine::Vec3 world_center_of_mass() const; // metres
    // Velocity of a point fixed to the body (m/s), e.g. a wheel's contact point.
    engine::Vec3 point_velocity(engine::Vec3 world_point) const;
    bool is_sleeping() const;
    void wake_up();

    // ---- forces, applied in the next step (world space) ----
    void add_force(engine::Vec3 force);                                // N, at the centre of mass
    void add_force_at_position(engine::Vec3 force, engine::Vec3 point); // N at a world point (m)
    void add_torque(engine::Vec3 torque);                              // N·m
    void add_impulse(engine::Vec3 impulse);                            // N·s, at the centre of mass

    // The pose the renderer should show: the interpolated one when `interpolate` is set.
    engine::Vec3 render_position() const;
    engine::Quat render_rotation() const;

    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

    // ---- physics layer's own bookkeeping ----
    struct Handle;
    Handle* handle() const { return handle_; }
    void set_handle(Handle* h) { handle_ = h; }

private:
    Handle* handle_ = nullptr;
    // Kept until the body exists.
    engine::Vec3 pending_velocity_{};
    engine::Vec3 pending_angular_velocity_{};
    friend class PhysicsSystem;
};

} // namespace physics
