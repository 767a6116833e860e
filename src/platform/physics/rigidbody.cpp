/*
 * Connects the Rigidbody component to its Bullet body. Enabling queues a handle with the world,
 * and body_of yields the Bullet body only once that handle is marked as in the world. Until then
 * velocities are kept in the pending fields and poses come from the transform; afterwards reads
 * and writes go to Bullet. Disabling copies the velocities back before the body is released.
 */
#include "platform/physics/rigidbody.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"

namespace physics {

namespace {
btRigidBody* body_of(const Rigidbody& rb) {
    Rigidbody::Handle* h = rb.handle();
    return h && h->in_world ? h->body.get() : nullptr;
}
} // namespace

Rigidbody::~Rigidbody() {
    if (handle_ && handle_->world) handle_->world->release_body(*this);
}

// Only queues the component; no Bullet body exists yet when this returns. An existing handle makes
// a repeated call do nothing, so the body can't be listed twice.
void Rigidbody::on_enabled() {
    PhysicsSystem::Impl* world = current_impl();
    if (!world || handle_) return;
    handle_ = new Handle();
    handle_->rigidbody = this;
    handle_->world = world;
    world->bodies.push_back(this);
    world->pending_bodies.push_back(this);
}

void Rigidbody::on_disabled() {
    if (!handle_) return;
    // The velocities must be read before release_body, while the Bullet body can still be reached.
    // velocity() then goes on reporting the last motion while disabled.
    if (btRigidBody* b = body_of(*this)) {
        pending_velocity_ = to_vec(b->getLinearVelocity());
        pending_angular_velocity_ = to_vec(b->getAngularVelocity());
    }
    handle_->world->release_body(*this);
}

void Rigidbody::on_destroyed() { on_disabled(); }

engine::Vec3 Rigidbody::velocity() const {
    btRigidBody* b = body_of(*this);
    return b ? to_vec(b->getLinearVelocity()) : pending_velocity_;
}

void Rigidbody::set_velocity(engine::Vec3 v) {
    pending_velocity_ = v;
    if (btRigidBody* b = body_of(*this)) {
        b->setLinearVelocity(to_bt(v));
        // A sleeping body isn't integrated, so the new velocity would have no effect without
        // waking it.
        b->activate(true);
    }
}

engine::Vec3 Rigidbody::angular_velocity() const {
    btRigidBody* b = body_of(*this);
    return b ? to_vec(b->getAngularVelocity()) : pending_angular_velocity_;
}

void Rigidbody::set_angular_velocity(engine::Vec3 w) {
    pending_angular_velocity_ = w;
    if (btRigidBody* b = body_of(*this)) {
        b->setAngularVelocity(to_bt(w));
        b->activate(true);
    }
}

// Bullet's origin is the centre of mass, so the rotated offset is taken off to get the object's
// position. With com_local (0, -0.5, 0), no rotation and an origin at y = 2, the object is at y =
// 2.5.
engine::Vec3 Rigidbody::position() const {
    btRigidBody* b = body_of(*this);
    if (!b) return transform().position();
    engine::Quat r = to_quat(b->getWorldTransform().getRotation());
    return to_vec(b->getWorldTransform().getOrigin()) - r * handle_->com_local;
}

engine::Quat Rigidbody::rotation() const {
    btRigidBody* b = body_of(*this);
    return b ? to_quat(b->getWorldTransform().getRotation()) : transform().rotation();
}

engine::Vec3 Rigidbody::world_center_of_mass() const {
    btRigidBody* b = body_of(*this);
    return b ? to_vec(b->getCenterOfMassPosition()) : transform().transform_point(center_of_mass);
}

engine::Vec3 Rigidbody::point_velocity(engine::Vec3 world_point) const {
    btRigidBody* b = body_of(*this);
    if (!b) return pending_velocity_;
    // Bullet wants the offset from the centre of mass and adds the spin's share. At 10 m/s along z
    // and 2 rad/s around y, a point 1 m along x moves at 8 m/s.
    return to_vec(b->getVelocityInLocalPoint(to_bt(world_point) - b->getCenterOfMassPosition()));
}

bool Rigidbody::is_sleeping() const {
    btRigidBody* b = body_of(*this);
    return b && !b->isActive();
}

void Rigidbody::wake_up() {
    if (btRigidBody* b = body_of(*this)) b->activate(true);
}

// Has an effect only while the body is in the world; unlike add_impulse, nothing is stored for
// later.
void Rigidbody::add_force(engine::Vec3 force) {
    if (btRigidBody* b = body_of(*this)) {
        b->applyCentralForce(to_bt(force));
        b->activate();
    }
}

void Rigidbody::add_force_at_position(engine::Vec3 force, engine::Vec3 point) {
    if (btRigidBody* b = body_of(*this)) {
        // The lever arm is measured from the centre of mass in world axes, so a force off that
        // centre also turns the body.
        b->applyForce(to_bt(force), to_bt(point) - b->getCenterOfMassPosition());
        b->activate();
    }
}

void Rigidbody::add_torque(engine::Vec3 torque) {
    if (btRigidBody* b = body_of(*this)) {
        b->applyTorque(to_bt(torque));
        b->activate();
    }
}

void Rigidbody::add_impulse(engine::Vec3 impulse) {
    if (btRigidBody* b = body_of(*this)) {
        b->applyCentralImpulse(to_bt(impulse));
        b->activate();
    } else {
        // Before the body exists the impulse becomes a velocity change: 500 N·s on 1000 kg adds
        // 0.5 m/s. The floor on mass avoids dividing by zero.
        pending_velocity_ += impulse / std::max(0.001f, mass);
    }
}

namespace {
// How far the frame has moved past the last fixed step, from 0 to 1: 0.01 s past it with 0.02 s
// steps gives 0.5. Without an engine it is 1, which shows the latest pose.
float blend_factor() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return 1.0f;
    const engine::Time& t = e->time();
    return engine::clamp01(static_cast<float>((t.time() - t.fixed_time()) / t.fixed_delta_time()));
}
} // namespace

// Blends from the previous step's pose to the current one, so the picture trails the simulation by
// up to one step. The body_of test also guards the use of handle_ below.
engine::Vec3 Rigidbody::render_position() const {
    if (!interpolate || is_kinematic || !body_of(*this)) return position();
    return engine::lerp(handle_->previous_position, position(), blend_factor());
}

engine::Quat Rigidbody::render_rotation() const {
    if (!interpolate || is_kinematic || !body_of(*this)) return rotation();
    return engine::slerp(handle_->previous_rotation, rotation(), blend_factor());
}

IRONCONVOY_COMPONENT(Rigidbody) {
    type.field("mass", &Rigidbody::mass)
        .field("drag", &Rigidbody::drag)
        .field("angular_drag", &Rigidbody::angular_drag)
        .field("use_gravity", &Rigidbody::use_gravity)
        .field("is_kinematic", &Rigidbody::is_kinematic)
        .field("interpolate", &Rigidbody::interpolate)
        .field("center_of_mass", &Rigidbody::center_of_mass);
}

} // namespace physics
