#pragma once
// A wheel: a ray cast suspension down the body's up axis from this object's position, with
// slip-based tyre friction. It pushes the Rigidbody on this object or a parent, through
// forces at the contact point, in every physics step.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace physics {

class Collider;
class PhysicsSystem;
class Rigidbody;

// Tyre force per newton of load against slip: rises linearly to the extremum, then falls to
// the asymptote and stays there.
struct WheelFrictionCurve {
    float extremum_slip = 0.4f;   // m/s of slip at the peak
    float extremum_value = 1.0f;  // force / load at the peak (unitless)
    float asymptote_slip = 0.8f;  // m/s of slip where the curve flattens
    float asymptote_value = 0.5f; // force / load when sliding (unitless)
    float stiffness = 1.0f;       // scales the whole curve (grip of the surface)

    float evaluate(float slip) const; // force / load for |slip| in m/s
};

struct WheelHit {
    engine::Vec3 point{};            // metres, world, where the tyre touches
    engine::Vec3 normal{};           // unit, world, of the ground
    engine::Vec3 forward_dir{};      // unit, world, the rolling direction on the ground
    engine::Vec3 sideways_dir{};     // unit, world, right of forward_dir on the ground
    float force = 0.0f;              // N, suspension load pushing the body up
    float forward_slip = 0.0f;       // m/s, tyre surface speed minus ground speed along forward_dir
    float sideways_slip = 0.0f;      // m/s, ground speed along sideways_dir
    Collider* collider = nullptr;    // the ground
};

class WheelCollider : public engine::Component {
public:
    ~WheelCollider() override;

    float mass = 20.0f;               // kg, of the wheel (its spin inertia is mass * radius^2 / 2)
    float radius = 0.4f;              // metres
    float suspension_distance = 0.3f; // metres of travel below this object's position
    float spring = 35000.0f;          // N/m
    float damper = 4500.0f;           // N·s/m
    float target_position = 0.5f;     // where the spring rests along the travel: 0 extended, 1 compressed
    float motor_torque = 0.0f;        // N·m, positive drives forwards
    float brake_torque = 0.0f;        // N·m, >= 0
    float steer_angle = 0.0f;         // degrees around the body's up axis, positive to the right
    float rolling_resistance = 0.015f; // force / load opposing rolling (unitless)
    WheelFrictionCurve forward_friction{};
    WheelFrictionCurve sideways_friction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    // ---- results of the last physics step ----
    float rpm() const { return spin_speed_ * 60.0f / (2.0f * engine::kPi); } // revolutions per minute
    bool is_grounded() const { return grounded_; }
    // False when the wheel is in the air.
    bool get_ground_hit(WheelHit& hit) const;
    // World pose of the wheel at its compression and spin (for the wheel's mesh).
    void get_world_pose(engine::Vec3& position, engine::Quat& rotation) const;
    float compression() const; // 0 fully extended .. 1 fully compressed
    // The body it pushes: the first enabled Rigidbody on this object or a parent.
    Rigidbody* attached_rigidbody() const;

    void on_enabled() override;
    void on_disabled() override;

    // One step of the suspension and tyre; the physics system calls it before stepping.
    void step(PhysicsSystem& system, float dt);

private:
    Rigidbody* body_ = nullptr;
    WheelHit hit_{};
    bool grounded_ = false;
    float extension_ = 0.0f;        // metres below the mount
    float last_extension_ = -1.0f;  // metres, previous step (< 0: none yet)
    float spin_speed_ = 0.0f;       // rad/s
    float spin_angle_ = 0.0f;       // degrees
    bool registered_ = false;
};

} // namespace physics
