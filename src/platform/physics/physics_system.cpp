/*
 * Keeps a Bullet dynamics world in step with the scene's colliders, bodies and wheels. Queued
 * components become Bullet objects in build_pending(), which runs before each step, so a body can
 * gather its colliders in one go. simulate() then carries transforms into Bullet, lets the wheels
 * act, steps once, writes the poses back and reports new contacts. Each component's handle owns
 * its Bullet object and shape, and user pointers lead from Bullet back to the component. The pose
 * last written to a transform is remembered, which is how a move made by game code is told from
 * the layer's own.
 */
#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/wheel_collider.h"

namespace physics {

namespace {

// Systems in order of construction. The newest is the current one, and when it is destroyed the
// one before it becomes current again.
std::vector<PhysicsSystem*>& worlds() {
    static std::vector<PhysicsSystem*> list;
    return list;
}

// Bullet asks this for every pair of compound children it is about to test: it is where
// per-collider layers, ignored pairs and triggers are honoured.
bool shape_pair_allowed(const btCollisionShape* a, const btCollisionShape* b) {
    // Finds the world through the handle because Bullet's child-pair callbacks are plain global
    // functions with no user data.
    auto* ha = static_cast<const Collider::Handle*>(a->getUserPointer());
    auto* hb = static_cast<const Collider::Handle*>(b->getUserPointer());
    if (!ha || !hb || !ha->world) return true;
    return ha->world->pair_allowed(*ha->collider, *hb->collider);
}

// Guards the shifts by layer number: shifting a 32-bit value by a negative amount or by 32 and
// more is undefined.
bool valid_layer(int layer) { return layer >= 0 && layer < 32; }

// A body of one collider hands Bullet that collider's shape itself, so no compound asks
// shape_pair_allowed for it: the same rule is applied here, for every pair the broadphase
// lets through (a compound's shape carries no handle and goes on to its children's test).
//
// Two static colliders never need the narrow phase: nothing moves them and nobody hears of
// their contact. Bullet still pairs them (static objects it did not make itself count as
// awake), and a world of overlapping walls, props and a ground mesh spent most of its step
// there.
void near_callback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    auto* a = static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    auto* b = static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    // Kinematic bodies are built with mass 0, which Bullet flags static too, so they are skipped
    // against static colliders as well. A character controller carries only the kinematic flag and
    // goes on to the tests below.
    if (a->isStaticObject() && b->isStaticObject()) return;
    if (!shape_pair_allowed(a->getCollisionShape(), b->getCollisionShape())) return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// Close enough to the body's own pose that the shape can stand for the body unwrapped.
bool is_identity(const btTransform& t) {
    // 1e-12 is a squared length, so the origin may be off by a micrometre. A quaternion near w =
    // -1 is also no rotation, but its angle reads as 2 pi and fails the test; the collider then
    // simply goes into a compound.
    return t.getOrigin().length2() < 1e-12f && t.getRotation().getAngle() < 1e-6f;
}

} // namespace

PhysicsSystem* current_world() { return worlds().empty() ? nullptr : worlds().back(); }

PhysicsSystem::Impl* current_impl() {
    PhysicsSystem* w = current_world();
    return w ? &w->impl() : nullptr;
}

// ---- Impl ----

PhysicsSystem::Impl::Impl() {
    // Each object here is handed raw pointers to earlier ones, so the order matters. The members
    // are declared in the same order and so are destroyed in reverse, the users before what they
    // use.
    configuration = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(configuration.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                       solver.get(), configuration.get());
    world->setGravity(btVector3(0, -9.81f, 0));
    // All bits set: at first every layer collides with every layer, itself included.
    std::fill(std::begin(layer_rows), std::end(layer_rows), 0xffffffffu);
    dispatcher->setNearCallback(&near_callback);
    // These two are globals of the Bullet library, shared by all worlds in the process. Each Impl
    // installs the same function, so a second world changes nothing for the first.
    gCompoundChildShapePairCallback = &shape_pair_allowed;
    gCompoundCompoundChildShapePairCallback = &shape_pair_allowed;
    touching.reserve(256);
    touching_before.reserve(256);
    manifold_keys.reserve(256);
    events.reserve(64);
    contacts.reserve(256);
}

PhysicsSystem::Impl::~Impl() {
    // The world lets go of the objects' proxies; the handles own the objects.
    world.reset();
    // Components can outlive the world, so their handle pointers are cleared along with the
    // handles; a null handle is what the other methods test for.
    for (Collider* c : colliders) {
        delete c->handle();
        c->set_handle(nullptr);
    }
    for (Rigidbody* b : bodies) {
        delete b->handle();
        b->set_handle(nullptr);
    }
}

std::uint32_t PhysicsSystem::Impl::group_of(const Collider& collider) const {
    int layer = collider.object().layer();
    // One bit per layer, e.g. layer 3 gives 8. A layer outside 0..31 is filed under layer 0's bit.
    return valid_layer(layer) ? 1u << layer : 1u;
}

// A body's group can hold several layers, one for each distinct layer among its colliders. Group
// 0b101 gets row 0 | row 2, so the broadphase may let through a pair that one of the colliders
// must not touch; pair_allowed() settles that for each collider.
std::uint32_t PhysicsSystem::Impl::mask_of(std::uint32_t group) const {
    std::uint32_t mask = 0;
    for (int i = 0; i < 32; ++i)
        if (group & (1u << i)) mask |= layer_rows[i];
    return mask;
}

// Looking at one side is enough: set_layer_collision() writes both rows and ignore_collision()
// records the pair in both handles. Triggers and layers are read from the components at each test,
// so a change counts here without a rebuild.
bool PhysicsSystem::Impl::pair_allowed(const Collider& a, const Collider& b) const {
    if (a.is_trigger || b.is_trigger) return false;
    int la = a.object().layer(), lb = b.object().layer();
    if (valid_layer(la) && valid_layer(lb) && !(layer_rows[la] & (1u << lb))) return false;
    if (const Collider::Handle* h = a.handle())
        for (const Collider* other : h->ignored)
            if (other == &b) return false;
    return true;
}

// Builds the shape with the transform's present scale baked in; a later change of scale shows only
// after a rebuild. `offset` returns the scaled centre in the collider's own axes, which the caller
// still has to rotate. Returns null when there is nothing to collide with, and callers must check
// for it.
std::unique_ptr<btCollisionShape> PhysicsSystem::Impl::make_shape(Collider& collider,
                                                                 Collider::Handle& handle,
                                                                 engine::Vec3& offset) {
    engine::Vec3 s = collider.transform().lossy_scale();
    // A mirrored object has negative scale, which must not turn into a negative radius or half
    // extent.
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    std::unique_ptr<btCollisionShape> shape;
    offset = {};
    auto capsule = [&](engine::Vec3 center, float radius, float height, int axis) {
        axis = engine::clamp(axis, 0, 2);
        float across = 0.0f;
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, s[i]);
        // The radius follows the larger of the two scales across the axis. Scale (2, 1, 3), radius
        // 0.5 and height 4 along y give r = 0.5 * 3 = 1.5.
        float r = std::max(0.001f, radius * across);
        // Bullet's capsule height leaves out the caps: in the same example 4 * 1 - 2 * 1.5 = 1.
        // When the caps alone exceed the height it stops at 0 and the capsule becomes a sphere,
        // taller than asked for.
        float cylinder = std::max(0.0f, height * s[axis] - 2.0f * r);
        offset = engine::scale(center, s);
        if (axis == 0) return std::unique_ptr<btCollisionShape>(new btCapsuleShapeX(r, cylinder));
        if (axis == 2) return std::unique_ptr<btCollisionShape>(new btCapsuleShapeZ(r, cylinder));
        return std::unique_ptr<btCollisionShape>(new btCapsuleShape(r, cylinder));
    };
    if (auto* c = dynamic_cast<CharacterController*>(&collider)) {
        shape = capsule(c->center, c->radius, c->height, 1);
    } else if (auto* box = dynamic_cast<BoxCollider*>(&collider)) {
        engine::Vec3 half = engine::scale(box->size, s) * 0.5f;
        // A flat box keeps some thickness: size (2, 0, 4) at scale 1 gives half extents (1, 0.001,
        // 2).
        half = {std::max(0.001f, std::fabs(half.x)), std::max(0.001f, std::fabs(half.y)),
                std::max(0.001f, std::fabs(half.z))};
        shape = std::make_unique<btBoxShape>(to_bt(half));
        offset = engine::scale(box->center, s);
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(&collider)) {
        float r = std::max(0.001f, sphere->radius * std::max({s.x, s.y, s.z}));
        shape = std::make_unique<btSphereShape>(r);
        offset = engine::scale(sphere->center, s);
    } else if (auto* cap = dynamic_cast<CapsuleCollider*>(&collider)) {
        shape = capsule(cap->center, cap->radius, cap->height, cap->direction);
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(&collider)) {
        const int vertex_count = static_cast<int>(mesh->vertices.size());
        // Integer division drops an incomplete last triangle: 7 indices make 2 triangles and the
        // seventh is neither checked nor copied.
        const int triangle_count = static_cast<int>(mesh->triangles.size() / 3);
        // One index out of range rejects the whole mesh, since Bullet would read vertices through
        // it unchecked.
        bool ok = triangle_count > 0;
        for (int i = 0; ok && i < triangle_count * 3; ++i)
            ok = mesh->triangles[i] >= 0 && mesh->triangles[i] < vertex_count;
        if (!ok) {
            engine::log_warning("MeshCollider on \"" + collider.object().name() +
                                "\" has no valid triangles; it collides with nothing");
            return nullptr;
        }
        handle.mesh_vertices.clear();
        for (engine::Vec3 v : mesh->vertices) {
            engine::Vec3 w = engine::scale(v, s);
            handle.mesh_vertices.insert(handle.mesh_vertices.end(), {w.x, w.y, w.z});
        }
        handle.mesh_indices.assign(mesh->triangles.begin(),
                                   mesh->triangles.begin() + triangle_count * 3);
        // Bullet keeps the raw pointers and does not copy the arrays, so both vectors must stay
        // unchanged for as long as the shape is in use. The strides are in bytes.
        handle.mesh = std::make_unique<btTriangleIndexVertexArray>(
            triangle_count, handle.mesh_indices.data(), 3 * static_cast<int>(sizeof(int)),
            vertex_count, handle.mesh_vertices.data(), 3 * static_cast<int>(sizeof(btScalar)));
        shape = std::make_unique<btBvhTriangleMeshShape>(handle.mesh.get(), true);
    }
    // This is the way back from a shape to its collider for shape_pair_allowed() and
    // collider_of(). The handle must therefore stay at one address while the shape lives.
    if (shape) shape->setUserPointer(&handle);
    return shape;
}

void PhysicsSystem::Impl::add_object(btCollisionObject& object, std::uint32_t group,
                                     std::uint32_t mask) {
    // A rigid body has to enter through addRigidBody(), or the world would not integrate it. The
    // casts to int keep the bits, so layer 31 merely looks negative.
    if (auto* body = btRigidBody::upcast(&object))
        world->addRigidBody(body, static_cast<int>(group), static_cast<int>(mask));
    else
        world->addCollisionObject(&object, static_cast<int>(group), static_cast<int>(mask));
}

// Gives the collider a Bullet object of its own. The old object leaves the world first, because it
// still points to the shape that is about to be replaced. If make_shape() fails, the collider
// stays tracked without an object.
void PhysicsSystem::Impl::build_static(Collider& collider) {
    Collider::Handle& h = *collider.handle();
    if (h.object) {
        world->removeCollisionObject(h.object.get());
        h.object.reset();
    }
    engine::Vec3 offset;
    h.shape = make_shape(collider, h, offset);
    h.body = nullptr;
    if (!h.shape) return;
    const engine::Transform& t = collider.transform();
    // A controller's capsule stays upright however its object is turned; move() places it without
    // rotation too.
    engine::Quat rot = dynamic_cast<CharacterController*>(&collider) ? engine::Quat::identity()
                                                                     : t.rotation();
    h.object = std::make_unique<btCollisionObject>();
    h.object->setCollisionShape(h.shape.get());
    h.object->setWorldTransform(btTransform(to_bt(rot), to_bt(t.position() + rot * offset)));
    h.object->setFriction(collider.friction);
    h.object->setRestitution(collider.bounciness);
    h.owner = WorldObject{nullptr, &collider};
    h.object->setUserPointer(&h.owner);
    int flags = btCollisionObject::CF_STATIC_OBJECT;
    if (dynamic_cast<CharacterController*>(&collider)) {
        flags = btCollisionObject::CF_KINEMATIC_OBJECT;
        // Bullet skips a pair when both objects are inactive. A controller that cannot fall
        // inactive keeps its pairs with resting bodies tested.
        h.object->setActivationState(DISABLE_DEACTIVATION);
    }
    if (collider.is_trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    h.object->setCollisionFlags(flags);
    std::uint32_t group = group_of(collider);
    add_object(*h.object, group, mask_of(group));
}

// Builds the body anew from the colliders that belong to it now, leaving out `leaving`. An
// existing btRigidBody is reused and keeps its velocity, so this may be called in mid-flight
// whenever a collider comes or goes.
void PhysicsSystem::Impl::build_body(Rigidbody& rb, const Collider* leaving) {
    Rigidbody::Handle& h = *rb.handle();
    const bool had_body = h.body != nullptr;
    btVector3 velocity = had_body ? h.body->getLinearVelocity() : to_bt(rb.pending_velocity_);
    btVector3 spin = had_body ? h.body->getAngularVelocity() : to_bt(rb.pending_angular_velocity_);
    if (h.in_world) {
        // Must leave the world before the shapes below are freed, since the body still refers to
        // them.
        world->removeRigidBody(h.body.get());
        h.in_world = false;
    }
    for (Collider* c : h.colliders)
        if (Collider::Handle* ch = c->handle()) {
            // All colliders start over. One that is not picked up again below is left with neither
            // shape nor body, which build_pending() takes as not yet built if it is queued.
            ch->body = nullptr;
            ch->shape.reset();
        }
    h.colliders.clear();

    engine::Transform& bt = rb.transform();
    engine::Vec3 s = bt.lossy_scale();
    // Bullet puts the centre of mass at the body's origin, so the Bullet pose and the transform
    // differ by this offset. Position y = 1, scale 2 and center_of_mass y = -0.2 give an offset of
    // -0.4 and a body origin at y = 0.6.
    h.com_local = engine::scale(rb.center_of_mass, s);
    const engine::Quat body_rot = bt.rotation();
    const engine::Vec3 body_origin = bt.position() + body_rot * h.com_local;
    const engine::Quat inv_rot = body_rot.inverse();

    auto compound = std::make_unique<btCompoundShape>();
    btTransform single_pose = btTransform::getIdentity(); // the last collider's, for one
    std::uint32_t group = 0;
    float friction = -1.0f, bounciness = 0.0f;
    for (Collider* c : rb.object().get_components_in_children<Collider>()) {
        if (c == leaving || !c->handle() || !c->active_and_enabled()) continue;
        // A collider below this object can report another body; it is left to that one so that it
        // never sits in two.
        if (c->attached_rigidbody() != &rb) continue;
        if (dynamic_cast<MeshCollider*>(c)) {
            engine::log_warning("MeshCollider on \"" + c->object().name() +
                                "\" is under a Rigidbody: triangle meshes are static only");
            continue;
        }
        Collider::Handle& ch = *c->handle();
        if (ch.object) { // it was static until now
            world->removeCollisionObject(ch.object.get());
            ch.object.reset();
        }
        engine::Vec3 offset;
        ch.shape = make_shape(*c, ch, offset);
        if (!ch.shape) continue;
        const engine::Transform& ct = c->transform();
        engine::Vec3 world_pos = ct.position() + ct.rotation() * offset;
        // The collider's world pose seen from the body's origin. With the offset of -0.4 above, a
        // collider centred on the object lands at y = +0.4, which also rules out using its shape
        // unwrapped.
        btTransform local(to_bt(inv_rot * ct.rotation()), to_bt(inv_rot * (world_pos - body_origin)));
        compound->addChildShape(local, ch.shape.get());
        single_pose = local;
        ch.body = &rb;
        h.colliders.push_back(c);
        group |= group_of(*c);
        // A negative friction means none has been taken yet, so the first collider sets friction
        // and bounciness for the whole body. Bullet holds one value of each per body.
        if (friction < 0.0f) {
            friction = c->friction;
            bounciness = c->bounciness;
        }
    }
    if (group == 0) {
        int layer = rb.object().layer();
        group = valid_layer(layer) ? 1u << layer : 1u;
    }

    const bool kinematic = rb.is_kinematic;
    // Mass 0 makes a body immovable in Bullet, which is right for a kinematic one. The floor keeps
    // a dynamic body with mass 0 from turning static.
    const float mass = kinematic ? 0.0f : std::max(0.001f, rb.mass);
    // One collider at the body's own pose: its shape is the body's shape, no compound.
    btCollisionShape* shape = compound.get();
    if (h.colliders.size() == 1 && is_identity(single_pose)) {
        // A null h.compound is from now on the sign that the body uses its collider's own shape;
        // collider_of() and release_collider() rely on it.
        shape = h.colliders.front()->handle()->shape.get();
        compound.reset();
    }
    btVector3 inertia(0, 0, 0);
    if (!kinematic) {
        // A null compound here means the single shape from above. An empty compound has no extent
        // to work an inertia out from, so a stand-alone figure is used: mass 10 gives 1 about each
        // axis.
        if (!compound || compound->getNumChildShapes() > 0)
            shape->calculateLocalInertia(mass, inertia);
        else
            inertia = btVector3(1, 1, 1) * (0.1f * mass);
    }
    btTransform pose(to_bt(body_rot), to_bt(body_origin));
    if (!h.body) {
        // There is no motion state: sync_before_step() puts poses into the body and write_back()
        // reads them out directly.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        h.body = std::make_unique<btRigidBody>(info);
    } else {
        h.body->setCollisionShape(shape);
        h.body->setMassProps(mass, inertia);
    }
    h.compound = std::move(compound); // the old compound is no longer referenced
    btRigidBody& body = *h.body;
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    // The world-space inertia depends on the rotation just set, so it is worked out again after
    // the pose and mass.
    body.updateInertiaTensor();
    // The body object is reused, so flags from an earlier build are cleared before the present
    // settings are applied.
    int flags = body.getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body.setCollisionFlags(flags);
    int body_flags = body.getFlags() & ~static_cast<int>(BT_DISABLE_WORLD_GRAVITY);
    if (!rb.use_gravity) body_flags |= static_cast<int>(BT_DISABLE_WORLD_GRAVITY);
    body.setFlags(body_flags);
    // Bullet multiplies velocity by (1 - damping)^dt, so this makes the decay exp(-drag * dt)
    // whatever the step length. Drag 2 gives a damping of about 0.865, and after half a second
    // about 37% of the speed is left.
    body.setDamping(1.0f - std::exp(-std::max(0.0f, rb.drag)),
                    1.0f - std::exp(-std::max(0.0f, rb.angular_drag)));
    body.setFriction(friction < 0.0f ? 0.6f : friction);
    body.setRestitution(bounciness);
    h.owner = WorldObject{&rb, nullptr};
    body.setUserPointer(&h.owner);
    if (kinematic) body.setActivationState(DISABLE_DEACTIVATION);
    // Wakes a body that was asleep, since its shape or mass may no longer suit the place where it
    // rests. It does not undo DISABLE_DEACTIVATION.
    body.activate(true);
    add_object(body, group, mask_of(group));
    // Gravity is set when the body joins the world; ours may be switched off.
    if (!rb.use_gravity) body.setGravity(btVector3(0, 0, 0));
    // A kinematic body gets its velocity from its movement in sync_before_step() instead.
    if (!kinematic) {
        body.setLinearVelocity(velocity);
        body.setAngularVelocity(spin);
    }
    h.in_world = true;
    // Recording the present pose keeps the next sync_before_step() from taking the build for a
    // move by game code.
    h.written_position = bt.position();
    h.written_rotation = bt.rotation();
    h.previous_position = h.written_position;
    h.previous_rotation = h.written_rotation;
}

// Turns everything queued into Bullet objects; with nothing queued it costs next to nothing.
// simulate() calls it, and so does CharacterController::move(), so that a controller can move
// before the first step.
void PhysicsSystem::Impl::build_pending() {
    if (filters_dirty) refresh_filters();
    // Bodies first, so that their colliders join them rather than the static world.
    for (std::size_t i = 0; i < pending_bodies.size(); ++i)
        if (Rigidbody* rb = pending_bodies[i]; rb->handle()) build_body(*rb);
    pending_bodies.clear();
    for (std::size_t i = 0; i < pending_colliders.size(); ++i) {
        Collider* c = pending_colliders[i];
        Collider::Handle* h = c->handle();
        if (!h || h->shape) continue; // gone, or built with a body
        Rigidbody* rb = c->attached_rigidbody();
        // A late collider rebuilds its whole body. Others queued for that body get their shapes in
        // the same pass and are skipped when their turn comes. A body without a handle counts as
        // none, so its colliders become static.
        if (rb && rb->handle())
            build_body(*rb);
        else
            build_static(*c);
    }
    pending_colliders.clear();
}

// Removes all pointers to the handle and its shape, from the world, the body, other colliders'
// ignore lists and the queues, before freeing it. Anything new that points to a handle has to be
// undone here as well.
void PhysicsSystem::Impl::release_collider(Collider& collider) {
    Collider::Handle* h = collider.handle();
    if (!h) return;
    if (h->object) world->removeCollisionObject(h->object.get());
    if (h->body)
        if (Rigidbody::Handle* bh = h->body->handle()) {
            // Out of the compound now; the body's mass is refreshed in the next step.
            if (bh->compound && h->shape) bh->compound->removeChildShape(h->shape.get());
            // A body whose shape is this collider's own leaves the world until it is
            // rebuilt, since the shape goes with the collider.
            if (!bh->compound && bh->body && bh->in_world &&
                bh->body->getCollisionShape() == h->shape.get()) {
                world->removeRigidBody(bh->body.get());
                bh->in_world = false;
            }
            erase_one(bh->colliders, &collider);
            // Queued once only, so that losing several colliders in a row costs a single rebuild.
            if (std::find(pending_bodies.begin(), pending_bodies.end(), h->body) ==
                pending_bodies.end())
                pending_bodies.push_back(h->body);
        }
    // Ignored pairs are recorded on both sides, so this collider's own list names all those that
    // still point to it.
    for (const Collider* other : h->ignored)
        if (other->handle()) erase_one(other->handle()->ignored, &collider);
    erase_one(colliders, &collider);
    erase_one(pending_colliders, &collider);
    delete h;
    collider.set_handle(nullptr);
}

void PhysicsSystem::Impl::release_body(Rigidbody& rb) {
    Rigidbody::Handle* h = rb.handle();
    if (!h) return;
    if (h->in_world) world->removeRigidBody(h->body.get());
    // Colliders that stay enabled become static colliders.
    for (Collider* c : h->colliders)
        if (Collider::Handle* ch = c->handle()) {
            ch->body = nullptr;
            // Without a shape the collider counts as unbuilt; build_pending() would otherwise skip
            // it and it would stay out of the world.
            ch->shape.reset();
            pending_colliders.push_back(c);
        }
    erase_one(bodies, &rb);
    erase_one(pending_bodies, &rb);
    delete h;
    rb.set_handle(nullptr);
}

// Bullet copies group and mask into the broadphase proxy when an object is added, so changed layer
// rows take effect only by removing and adding it again.
void PhysicsSystem::Impl::refresh_filters() {
    filters_dirty = false;
    for (Rigidbody* rb : bodies) {
        Rigidbody::Handle* h = rb->handle();
        if (!h->in_world) continue;
        // Read before the removal, which destroys the proxy that holds it.
        int group = h->body->getBroadphaseHandle()->m_collisionFilterGroup;
        world->removeRigidBody(h->body.get());
        add_object(*h->body, static_cast<std::uint32_t>(group),
                   mask_of(static_cast<std::uint32_t>(group)));
        if (!rb->use_gravity) h->body->setGravity(btVector3(0, 0, 0));
    }
    for (Collider* c : colliders) {
        Collider::Handle* h = c->handle();
        if (!h->object) continue;
        world->removeCollisionObject(h->object.get());
        std::uint32_t group = group_of(*c);
        add_object(*h->object, group, mask_of(group));
    }
}

// Carries transforms into Bullet. Kinematic bodies are given the velocity of their movement, and
// dynamic ones are touched only if game code moved them. `dt` must be above 0, which simulate()
// ensures.
void PhysicsSystem::Impl::sync_before_step(float dt) {
    for (Rigidbody* rb : bodies) {
        Rigidbody::Handle& h = *rb->handle();
        if (!h.in_world) continue;
        btRigidBody& body = *h.body;
        engine::Transform& t = rb->transform();
        engine::Vec3 p = t.position();
        engine::Quat r = t.rotation();
        btTransform target(to_bt(r), to_bt(p + r * h.com_local));
        if (rb->is_kinematic) {
            // Moved by its transform: the velocity that gets it there lets contacts push.
            const btTransform& now = body.getWorldTransform();
            // A move of 0.1 m in a step of 0.02 s becomes 5 m/s.
            btVector3 v = (target.getOrigin() - now.getOrigin()) / dt;
            btQuaternion dq = target.getRotation() * now.getRotation().inverse();
            // q and -q are the same rotation; a positive w picks the shorter way round. A turn of
            // 350 degrees becomes 10 degrees the other way instead of a violent spin.
            if (dq.getW() < 0) dq = -dq;
            btScalar angle = dq.getAngle();
            btVector3 w(0, 0, 0);
            if (angle > 1e-6f) w = dq.getAxis() * (angle / dt);
            // Bullet derives a kinematic body's velocity again at the start of the step, from the
            // interpolation pose to the world pose, so the old pose has to stay in the former.
            // `now` refers to the body's own transform: were the next line to come first, both
            // would hold the target and the velocity would be zero.
            body.setInterpolationWorldTransform(now);
            body.setWorldTransform(target);
            body.setLinearVelocity(v);
            body.setAngularVelocity(w);
        } else if (!(p == h.written_position) || !(r == h.written_rotation)) {
            // Game code moved the object: the body follows, keeping its velocity.
            body.setWorldTransform(target);
            // Here both poses jump, so the move is a teleport and not motion. A sleeping body is
            // woken, or it would hang where it was put.
            body.setInterpolationWorldTransform(target);
            body.activate(true);
            h.written_position = p;
            h.written_rotation = r;
        }
        h.previous_position = h.written_position;
        h.previous_rotation = h.written_rotation;
        if (rb->interpolate && !rb->is_kinematic) {
            // The transform may hold a blended pose; blend from the true one.
            const btTransform& now = body.getWorldTransform();
            h.previous_rotation = to_quat(now.getRotation());
            // Undoes the centre of mass offset that `target` adds above.
            h.previous_position = to_vec(now.getOrigin()) - h.previous_rotation * h.com_local;
        }
        // Kept because the solver changes the velocity during the step, while collision callbacks
        // report the speed of approach from before it.
        h.velocity_before_step = to_vec(body.getLinearVelocity());
    }
}

void PhysicsSystem::Impl::write_back() {
    for (Rigidbody* rb : bodies) {
        Rigidbody::Handle& h = *rb->handle();
        // For a kinematic body the transform is the source and Bullet the follower, so nothing is
        // written back.
        if (!h.in_world || rb->is_kinematic) continue;
        const btTransform& pose = h.body->getWorldTransform();
        engine::Quat r = to_quat(pose.getRotation());
        engine::Vec3 p = to_vec(pose.getOrigin()) - r * h.com_local;
        engine::Transform& t = rb->transform();
        t.set_position_and_rotation(p, r);
        // Reads the pose back instead of keeping p and r, so that rounding inside the transform is
        // not taken for a move by game code in the next sync_before_step().
        h.written_position = t.position();
        h.written_rotation = t.rotation();
    }
}

Collider* PhysicsSystem::Impl::collider_of(const btCollisionObject* object, int child) {
    auto* owner = static_cast<const WorldObject*>(object->getUserPointer());
    if (!owner) return nullptr;
    // A static collider or controller has an object to itself, so the child index does not matter
    // for it.
    if (owner->collider) return owner->collider;
    if (!owner->body || !owner->body->handle()) return nullptr;
    const Rigidbody::Handle& bh = *owner->body->handle();
    const btCompoundShape* compound = bh.compound.get();
    if (!compound) return bh.colliders.size() == 1 ? bh.colliders.front() : nullptr; // its shape is the body's
    if (child < 0 || child >= compound->getNumChildShapes()) return nullptr;
    auto* h = static_cast<const Collider::Handle*>(compound->getChildShape(child)->getUserPointer());
    return h ? h->collider : nullptr;
}

Rigidbody* PhysicsSystem::Impl::body_of(const btCollisionObject* object) {
    auto* owner = static_cast<const WorldObject*>(object->getUserPointer());
    // Null for static colliders and controllers, whose owner record names only a collider.
    return owner ? owner->body : nullptr;
}

// ---- PhysicsSystem ----

PhysicsSystem::PhysicsSystem(engine::Engine& engine)
    : engine_(engine), impl_(std::make_unique<Impl>()) {
    engine_.add_system(this);
    // From here on current_world() returns this system, which already holds while the on_enabled()
    // calls below run.
    worlds().push_back(this);
    // Components enabled before the world existed join it now.
    for (Collider* c : engine_.find_components<Collider>())
        if (c->active_and_enabled()) c->Collider::on_enabled();
    // The qualified names bypass virtual dispatch: only the physics class's own on_enabled() runs,
    // not an override in a derived component.
    for (Rigidbody* rb : engine_.find_components<Rigidbody>())
        if (rb->active_and_enabled()) rb->Rigidbody::on_enabled();
    for (WheelCollider* w : engine_.find_components<WheelCollider>())
        if (w->active_and_enabled()) w->WheelCollider::on_enabled();
}

PhysicsSystem::~PhysicsSystem() {
    engine_.remove_system(this);
    // Removes this system wherever it stands in the list, so systems may be destroyed in any
    // order. The Impl goes after this, when current_world() no longer returns it.
    std::erase(worlds(), this);
}

void PhysicsSystem::simulate(float fixed_dt) {
    Impl& m = *impl_;
    // Comes before the check of the step length, so a call with 0 still builds what is queued.
    m.build_pending();
    if (fixed_dt <= 0.0f) return;
    m.sync_before_step(fixed_dt);
    // All wheels are counted before the first one steps, so each step() sees its body's full
    // number and not a partial one.
    for (Rigidbody* rb : m.bodies) rb->handle()->wheel_count = 0;
    for (WheelCollider* w : m.wheels)
        if (Rigidbody* rb = w->attached_rigidbody()) ++rb->handle()->wheel_count;
    for (std::size_t i = 0; i < m.wheels.size(); ++i) m.wheels[i]->step(*this, fixed_dt);
    // With 0 substeps Bullet takes exactly one step of the given length and keeps no time of its
    // own; the caller is responsible for a fixed rate.
    m.world->stepSimulation(fixed_dt, 0, fixed_dt);
    // Poses are written back before the callbacks go out, so game code finds the transforms as
    // they are after the step.
    m.write_back();
    m.gather_collision_begins();
    m.dispatch_collision_begins();
}

void PhysicsSystem::animate(float) {
    for (Rigidbody* rb : impl_->bodies) {
        Rigidbody::Handle& h = *rb->handle();
        if (!rb->interpolate || rb->is_kinematic || !h.in_world) continue;
        engine::Vec3 p = rb->render_position();
        engine::Quat r = rb->render_rotation();
        engine::Transform& t = rb->transform();
        t.set_position_and_rotation(p, r);
        // Marks the blended pose as the layer's own. Otherwise the next sync_before_step() would
        // take it for a move and teleport the body back to it.
        h.written_position = t.position();
        h.written_rotation = t.rotation();
    }
}

// Bodies built with use_gravity off carry BT_DISABLE_WORLD_GRAVITY, so Bullet leaves their zero
// gravity alone here.
void PhysicsSystem::set_gravity(engine::Vec3 g) { impl_->world->setGravity(to_bt(g)); }
engine::Vec3 PhysicsSystem::gravity() const { return to_vec(impl_->world->getGravity()); }

void PhysicsSystem::set_layer_collision(int a, int b, bool collide) {
    if (!valid_layer(a) || !valid_layer(b)) {
        engine::log_warning("set_layer_collision: layers are 0..31");
        return;
    }
    std::uint32_t* rows = impl_->layer_rows;
    // Both rows change together to keep the table symmetric, which pair_allowed() depends on.
    // Switching 3 and 5 off clears bit 5 in row 3 and bit 3 in row 5.
    if (collide) {
        rows[a] |= 1u << b;
        rows[b] |= 1u << a;
    } else {
        rows[a] &= ~(1u << b);
        rows[b] &= ~(1u << a);
    }
    // The broadphase filters are renewed at the next build_pending(), so any number of changes in
    // between cost one refresh.
    impl_->filters_dirty = true;
}

bool PhysicsSystem::layers_collide(int a, int b) const {
    return valid_layer(a) && valid_layer(b) && (impl_->layer_rows[a] & (1u << b)) != 0;
}

std::uint32_t PhysicsSystem::layer_mask(int layer) const {
    return valid_layer(layer) ? impl_->layer_rows[layer] : 0u;
}

void PhysicsSystem::ignore_collision(Collider& a, Collider& b, bool ignore) {
    Collider::Handle* ha = a.handle();
    Collider::Handle* hb = b.handle();
    if (!ha || !hb) {
        engine::log_warning("ignore_collision: both colliders must be enabled");
        return;
    }
    // Erasing first keeps each entry single when the same pair is ignored twice. The lists live in
    // the handles, so the setting is lost once either collider is released.
    Impl::erase_one(ha->ignored, &b);
    Impl::erase_one(hb->ignored, &a);
    if (ignore) {
        ha->ignored.push_back(&b);
        hb->ignored.push_back(&a);
    }
    // Contacts already made between the two are dropped by the pair test from now on.
    for (btCollisionObject* o : {ha->object.get(), hb->object.get()})
        if (o && o->getBroadphaseHandle())
            impl_->world->getPairCache()->cleanProxyFromPairs(o->getBroadphaseHandle(),
                                                             impl_->dispatcher.get());
    // A collider in a body has no proxy of its own, so all of the body's pairs are cleaned and the
    // other contacts are found again in the next step.
    for (Rigidbody* rb : {ha->body, hb->body})
        if (rb && rb->handle() && rb->handle()->in_world)
            impl_->world->getPairCache()->cleanProxyFromPairs(
                rb->handle()->body->getBroadphaseHandle(), impl_->dispatcher.get());
}

// Bodies still waiting to be built, or taken out until their rebuild, do not count.
int PhysicsSystem::body_count() const {
    int n = 0;
    for (Rigidbody* rb : impl_->bodies) n += rb->handle()->in_world ? 1 : 0;
    return n;
}

int PhysicsSystem::contact_manifold_count() const { return impl_->dispatcher->getNumManifolds(); }

// Counts colliders that have a Bullet object of their own, which includes character controllers.
int PhysicsSystem::static_collider_count() const {
    int n = 0;
    for (Collider* c : impl_->colliders) n += c->handle()->object ? 1 : 0;
    return n;
}

// ---- free functions ----

void set_layer_collision(int a, int b, bool collide) {
    if (PhysicsSystem* w = current_world()) w->set_layer_collision(a, b, collide);
    else engine::log_warning("set_layer_collision: no physics world");
}

// Without a world this does nothing and gives no warning.
void ignore_collision(Collider& a, Collider& b, bool ignore) {
    if (PhysicsSystem* w = current_world()) w->ignore_collision(a, b, ignore);
}

} // namespace physics
