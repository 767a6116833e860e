/*
 * Connects colliders to the physics world and lists their fields for reflection. Enabling creates
 * a Handle and puts the collider in the world's queue; no shape is made here. Disabling,
 * destruction and the destructor all give the handle back through release_collider.
 */
#include "platform/physics/colliders.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/rigidbody.h"

namespace physics {

// The derived part is already destroyed here, so release_collider can rely on the Collider base
// alone.
Collider::~Collider() {
    if (handle_ && handle_->world) handle_->world->release_collider(*this);
}

// The nearest body wins, starting with the collider's own object. A disabled body still counts
// while it holds a handle.
Rigidbody* Collider::attached_rigidbody() const {
    for (const engine::Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody* rb : t->object().get_components<Rigidbody>())
            if (rb->active_and_enabled() || rb->handle()) return rb;
    return nullptr;
}

// An existing handle ends the call early, so enabling twice cannot queue the collider twice.
void Collider::on_enabled() {
    PhysicsSystem::Impl* world = current_impl();
    if (!world || handle_) return;
    handle_ = new Handle();
    handle_->collider = this;
    handle_->world = world;
    world->colliders.push_back(this);
    // Built by a later build_pending(). CharacterController::move() calls that itself, so a
    // controller enabled a moment ago can already collide.
    world->pending_colliders.push_back(this);
}

void Collider::on_disabled() {
    if (handle_) handle_->world->release_collider(*this);
}

void Collider::on_destroyed() { on_disabled(); }

// The fields of the Collider base are repeated in each of these blocks; a new base field must be
// added to every one that should expose it.
IRONCONVOY_COMPONENT(BoxCollider) {
    type.field("is_trigger", &BoxCollider::is_trigger)
        .field("navigation_static", &BoxCollider::navigation_static)
        .field("friction", &BoxCollider::friction)
        .field("bounciness", &BoxCollider::bounciness)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size);
}

IRONCONVOY_COMPONENT(SphereCollider) {
    type.field("is_trigger", &SphereCollider::is_trigger)
        .field("navigation_static", &SphereCollider::navigation_static)
        .field("friction", &SphereCollider::friction)
        .field("bounciness", &SphereCollider::bounciness)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius);
}

IRONCONVOY_COMPONENT(CapsuleCollider) {
    type.field("is_trigger", &CapsuleCollider::is_trigger)
        .field("navigation_static", &CapsuleCollider::navigation_static)
        .field("friction", &CapsuleCollider::friction)
        .field("bounciness", &CapsuleCollider::bounciness)
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .field("direction", &CapsuleCollider::direction);
}

IRONCONVOY_COMPONENT(MeshCollider) {
    type.field("is_trigger", &MeshCollider::is_trigger)
        .field("navigation_static", &MeshCollider::navigation_static)
        .field("friction", &MeshCollider::friction)
        .field("bounciness", &MeshCollider::bounciness)
        .field("vertices", &MeshCollider::vertices)
        .field("triangles", &MeshCollider::triangles);
}

} // namespace physics
