/*
 * Simulates wheels as suspension rays with tyre friction. Enabling puts a wheel on the world's
 * list, and step then finds the body it pushes, casts a ray down to the ground, works out the
 * spring load, and derives grip or sliding from the slip between tyre and road. The resulting
 * force goes to the body at the contact point and its opposite to a dynamic body underneath. Spin
 * and extension carry over between steps, and the query methods report what the last step left.
 */
#include "platform/physics/wheel_collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"

namespace physics {

// With the default values a slip of 0.2 gives 0.5, 0.4 gives the peak of 1.0, 0.6 gives 0.75, and
// 0.8 or more gives 0.5. An extremum_slip of 0 starts at the peak instead of dividing by zero. The
// middle case runs only when asymptote_slip is larger than extremum_slip, so its divisor is
// positive.
float WheelFrictionCurve::evaluate(float slip) const {
    slip = std::fabs(slip);
    float value;
    if (slip <= extremum_slip)
        value = extremum_slip > 0.0f ? slip / extremum_slip * extremum_value : extremum_value;
    else if (slip < asymptote_slip)
        value = engine::lerp(extremum_value, asymptote_value,
                             (slip - extremum_slip) / (asymptote_slip - extremum_slip));
    else
        value = asymptote_value;
    return value * stiffness;
}

// The world's list holds a plain pointer to this wheel, so it must be removed before the memory
// goes. registered_ makes this harmless after an earlier disable.
WheelCollider::~WheelCollider() { on_disabled(); }

void WheelCollider::on_enabled() {
    PhysicsSystem::Impl* world = current_impl();
    if (!world || registered_) return;
    world->wheels.push_back(this);
    registered_ = true;
}

void WheelCollider::on_disabled() {
    if (!registered_) return;
    registered_ = false;
    grounded_ = false;
    if (PhysicsSystem::Impl* world = current_impl()) PhysicsSystem::Impl::erase_one(world->wheels, this);
}

bool WheelCollider::get_ground_hit(WheelHit& hit) const {
    if (!grounded_) return false;
    hit = hit_;
    return true;
}

// An extension of 0.075 m out of 0.3 m gives 0.75. A wheel without travel reports 0.
float WheelCollider::compression() const {
    return suspension_distance > 0.0f ? 1.0f - extension_ / suspension_distance : 0.0f;
}

void WheelCollider::get_world_pose(engine::Vec3& position, engine::Quat& rotation) const {
    const engine::Transform& t = transform();
    engine::Quat frame = body_ ? body_->transform().rotation() : t.rotation();
    engine::Vec3 up = frame * engine::Vec3::up();
    position = t.position() - up * extension_;
    // Read from right to left: the wheel spins on its axle, the spinning wheel is steered, and the
    // result is turned with the body. Another order would tilt the axle as the wheel spins.
    rotation = frame * engine::Quat::angle_axis(steer_angle, engine::Vec3::up()) *
               engine::Quat::angle_axis(spin_angle_, engine::Vec3::right());
}

// Walks up from this object and takes the nearest Rigidbody whose Bullet body is in the world. One
// that is still waiting to be built is passed over.
Rigidbody* WheelCollider::attached_rigidbody() const {
    for (const engine::Transform* t = &transform(); t; t = t->parent())
        if (auto* rb = t->object().get_component<Rigidbody>(); rb && rb->handle() && rb->handle()->in_world)
            return rb;
    return nullptr;
}

void WheelCollider::step(PhysicsSystem& system, float dt) {
    PhysicsSystem::Impl& world = system.impl();
    body_ = attached_rigidbody();
    grounded_ = false;
    const float r = std::max(0.01f, radius);
    // The inertia of a solid disc: 20 kg at 0.4 m gives 1.6 kg·m². The floors here and on r keep
    // the divisions below finite.
    const float inertia = std::max(0.01f, 0.5f * mass * r * r); // kg·m²
    // Spin without ground contact: only the motor and brake act. The brake stops the wheel exactly
    // instead of reversing it: 160 N·m on 1.6 kg·m² removes 2 rad/s in 0.02 s, so a wheel at 1.5
    // rad/s ends at 0.
    auto spin_free = [&] {
        spin_speed_ += motor_torque / inertia * dt;
        float brake_dw = std::max(0.0f, brake_torque) / inertia * dt;
        spin_speed_ = std::fabs(spin_speed_) <= brake_dw ? 0.0f
                                                         : spin_speed_ - engine::sign(spin_speed_) * brake_dw;
        spin_angle_ = engine::repeat(spin_angle_ + spin_speed_ * engine::kRad2Deg * dt, 360.0f);
    };
    if (!body_) {
        extension_ = suspension_distance;
        spin_free();
        return;
    }
    Rigidbody::Handle& bh = *body_->handle();
    btRigidBody& body = *bh.body;
    // applyForce doesn't wake a body, so one that fell asleep on its wheels would ignore the
    // suspension and motor forces.
    if (body.getActivationState() != DISABLE_DEACTIVATION) body.forceActivationState(DISABLE_DEACTIVATION);

    const engine::Quat frame = body_->rotation();
    const engine::Vec3 up = frame * engine::Vec3::up();
    const engine::Vec3 mount = transform().position();
    const float travel = std::max(0.0f, suspension_distance);
    const float ray_length = travel + r;
    const std::uint32_t group =
        static_cast<std::uint32_t>(body.getBroadphaseHandle()->m_collisionFilterGroup);
    float fraction;
    btVector3 n_bt, p_bt;
    Collider* ground = nullptr;
    // Passing the body as the object to skip keeps the wheel from standing on its own chassis.
    if (!ray(world, to_bt(mount), to_bt(mount - up * ray_length), world.mask_of(group), &body,
             fraction, n_bt, p_bt, &ground)) {
        extension_ = travel;
        // Remembering full extension makes the damper measure a landing from there, not from the
        // last contact before take-off.
        last_extension_ = travel;
        spin_free();
        return;
    }
    const engine::Vec3 normal = to_vec(n_bt);
    const engine::Vec3 point = to_vec(p_bt);
    // The ray reaches one radius past the travel, so the radius is taken off again. With 0.3 m
    // travel and 0.4 m radius, a fraction of 0.8 gives an extension of 0.16 m, and 0.5 gives -0.05
    // m, meaning the ground has pushed past the end of the travel.
    const float raw = fraction * ray_length - r;
    extension_ = engine::clamp(raw, 0.0f, travel);
    // A negative last_extension_ marks the first contact without history, where the damper must
    // not see a false jump.
    const float compress_speed = last_extension_ >= 0.0f ? (last_extension_ - extension_) / dt : 0.0f;
    last_extension_ = extension_;

    // Suspension: spring towards its rest point plus damper; the ground only pushes.
    const float rest = travel * (1.0f - engine::clamp01(target_position));
    float load = spring * (rest - extension_) + damper * compress_speed;
    // Uses raw, since the clamped extension hides the overshoot: 0.05 m too deep with a 35000 N/m
    // spring adds 7000 N.
    if (raw < 0.0f) load += spring * 4.0f * -raw; // bottomed out: the bump stop
    // At 0.16 m extension with the rest point at 0.15 m the spring alone would pull with 350 N; it
    // becomes 0 instead.
    load = std::max(0.0f, load);

    // Tyre frame on the ground.
    const engine::Vec3 heading =
        frame * (engine::Quat::angle_axis(steer_angle, engine::Vec3::up()) * engine::Vec3::forward());
    engine::Vec3 forward = engine::project_on_plane(heading, normal).normalized();
    // If the heading points straight along the ground normal, its projection vanishes and the
    // unprojected heading is used.
    if (forward == engine::Vec3{}) forward = heading;
    const engine::Vec3 side = engine::cross(normal, forward).normalized();
    const engine::Vec3 v = body_->point_velocity(point);
    const float v_long = engine::dot(v, forward);
    const float v_lat = engine::dot(v, side);

    // No tyre force may more than cancel its slip in one step, which keeps slow speeds and
    // standstill stable: the limit is the body's mass as felt at the contact point (turning
    // included), shared between the wheels, and the wheel's own inertia at the rim.
    auto share_along = [&](const engine::Vec3& dir) {
        // The denominator is the inverse of the mass felt at this point and direction. For 1200 kg
        // pushed in line with its centre of mass and four wheels, each share is 300 kg. A body
        // that forces can't move gives 0, which skips the tyre forces below.
        btScalar denominator = body.computeImpulseDenominator(p_bt, to_bt(dir));
        return denominator > 0 ? 1.0f / denominator / static_cast<float>(std::max(1, bh.wheel_count))
                               : 0.0f; // kg
    };
    const float share_long = share_along(forward);
    const float share_lat = share_along(side);
    // Motor and brake first, then the ground: a tyre grips (taking whatever force holds its
    // slip at zero) while that force stays under the curve's peak, and slides on the curve
    // beyond it. Deciding grip on the slip the torques are about to cause is what keeps a
    // light wheel under a large torque from spinning up between two steps.
    float spin = spin_speed_ + motor_torque / inertia * dt;
    const float brake_dw = std::max(0.0f, brake_torque) / inertia * dt;
    spin = std::fabs(spin) <= brake_dw ? 0.0f : spin - engine::sign(spin) * brake_dw;
    const bool locked = brake_torque > 0.0f && spin == 0.0f;
    // Positive when the tyre surface outruns the ground, in which case the tyre pushes the body
    // forward.
    const float slip = spin * r - v_long;
    float f_long = 0.0f, f_lat = 0.0f, f_roll = 0.0f;
    if (share_long > 0.0f) {
        // Slip closes from both sides, as the body speeds up and the wheel slows down, so the two
        // masses combine like springs in series: 300 kg with 1.6 kg·m² at 0.4 m gives about 9.7
        // kg. A locked wheel can't give way, so only the body's share counts.
        const float m_eff = locked ? share_long : 1.0f / (1.0f / share_long + r * r / inertia);
        // The force that would close the slip in exactly one step: 0.5 m/s on 9.7 kg in 0.02 s
        // needs about 242 N.
        const float needed = slip * m_eff / dt;
        const float peak = forward_friction.extremum_value * forward_friction.stiffness * load;
        f_long = std::fabs(needed) <= peak ? needed
                                           : engine::sign(slip) * forward_friction.evaluate(slip) * load;
        const float needed_lat = -v_lat * share_lat / dt;
        const float peak_lat = sideways_friction.extremum_value * sideways_friction.stiffness * load;
        f_lat = std::fabs(needed_lat) <= peak_lat
                    ? needed_lat
                    : -engine::sign(v_lat) * sideways_friction.evaluate(v_lat) * load;
        // Capped by what would stop this share of the body in one step, so rolling resistance
        // can't push it backwards. At 3000 N load it is 45 N, but at 0.001 m/s with a 300 kg share
        // only 15 N.
        f_roll = -engine::sign(v_long) *
                 std::min(rolling_resistance * load, std::fabs(v_long) * share_long / dt);
        // One contact patch: driving or braking hard leaves less grip for cornering.
        const float limit = std::max(peak, peak_lat);
        const float combined = std::sqrt(f_long * f_long + f_lat * f_lat);
        if (combined > limit && combined > 0.0f) {
            // Both parts shrink by the same factor, which keeps the direction: 3000 N and 4000 N
            // under a limit of 4000 N become 2400 N and 3200 N.
            f_long *= limit / combined;
            f_lat *= limit / combined;
        }
    }
    // The ground's reaction turns the wheel, unless the brake holds it.
    if (!locked || std::fabs(f_long * r) > brake_torque) spin -= f_long * r / inertia * dt;
    spin_speed_ = spin;
    spin_angle_ = engine::repeat(spin_angle_ + spin_speed_ * engine::kRad2Deg * dt, 360.0f);

    // Rolling resistance joins only here, so it neither uses up grip in the limit above nor turns
    // the wheel.
    const engine::Vec3 force = up * load + forward * (f_long + f_roll) + side * f_lat;
    body.applyForce(to_bt(force), p_bt - body.getCenterOfMassPosition());
    // What the tyre pushes, pushes back: a crate under a wheel is pressed down and kicked.
    if (Collider::Handle* gh = ground ? ground->handle() : nullptr)
        if (Rigidbody* other = gh->body; other && other->handle() && other->handle()->in_world &&
                                         !other->is_kinematic) {
            btRigidBody& ob = *other->handle()->body;
            ob.applyForce(to_bt(-force), p_bt - ob.getCenterOfMassPosition());
            // A resting body may be asleep and would ignore the force.
            ob.activate();
        }

    grounded_ = true;
    hit_.point = point;
    hit_.normal = normal;
    hit_.forward_dir = forward;
    hit_.sideways_dir = side;
    hit_.force = load;
    // Uses the spin after the ground's reaction, so it differs from the slip that decided between
    // grip and sliding. The ground speed is still the one from before the world steps.
    hit_.forward_slip = spin_speed_ * r - v_long;
    hit_.sideways_slip = v_lat;
    hit_.collider = ground;
}

IRONCONVOY_RECORD(WheelFrictionCurve) {
    type.field("extremum_slip", &WheelFrictionCurve::extremum_slip)
        .field("extremum_value", &WheelFrictionCurve::extremum_value)
        .field("asymptote_slip", &WheelFrictionCurve::asymptote_slip)
        .field("asymptote_value", &WheelFrictionCurve::asymptote_value)
        .field("stiffness", &WheelFrictionCurve::stiffness);
}

// Only the settings are registered. Spin, extension and contact belong to the running simulation
// and are left out.
IRONCONVOY_COMPONENT(WheelCollider) {
    type.field("mass", &WheelCollider::mass)
        .field("radius", &WheelCollider::radius)
        .field("suspension_distance", &WheelCollider::suspension_distance)
        .field("spring", &WheelCollider::spring)
        .field("damper", &WheelCollider::damper)
        .field("target_position", &WheelCollider::target_position)
        .field("motor_torque", &WheelCollider::motor_torque)
        .field("brake_torque", &WheelCollider::brake_torque)
        .field("steer_angle", &WheelCollider::steer_angle)
        .field("rolling_resistance", &WheelCollider::rolling_resistance)
        .field("forward_friction", &WheelCollider::forward_friction)
        .field("sideways_friction", &WheelCollider::sideways_friction);
}

} // namespace physics
