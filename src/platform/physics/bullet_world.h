#pragma once
// The Bullet side of the physics world. Only this folder's source files include it: game
// code never sees a Bullet type.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/engine/math.h"
#include "platform/physics/collision.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"

namespace physics {

class CharacterController;
class WheelCollider;

inline btVector3 to_bt(engine::Vec3 v) { return {v.x, v.y, v.z}; }
inline engine::Vec3 to_vec(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion to_bt(const engine::Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline engine::Quat to_quat(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

// What a Bullet collision object's user pointer points to: a body, or one static collider.
struct WorldObject {
    Rigidbody* body = nullptr;
    Collider* collider = nullptr;
};

struct Collider::Handle {
    Collider* collider = nullptr;
    PhysicsSystem::Impl* world = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    // Triangle data kept alive for a mesh shape.
    std::vector<btScalar> mesh_vertices;
    std::vector<int> mesh_indices;
    std::unique_ptr<btTriangleIndexVertexArray> mesh;
    // Own object when static (or a character controller); null when part of a body.
    std::unique_ptr<btCollisionObject> object;
    WorldObject owner;
    Rigidbody* body = nullptr; // the body whose compound holds `shape`
    std::vector<const Collider*> ignored;
};

struct Rigidbody::Handle {
    Rigidbody* rigidbody = nullptr;
    PhysicsSystem::Impl* world = nullptr;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::vector<Collider*> colliders;
    WorldObject owner;
    engine::Vec3 com_local{};     // metres, scaled offset of the centre of mass, object axes
    engine::Vec3 written_position{}; // what the layer last wrote to the transform
    engine::Quat written_rotation{};
    engine::Vec3 previous_position{}; // pose before the last step (interpolation)
    engine::Quat previous_rotation{};
    engine::Vec3 velocity_before_step{};
    int wheel_count = 0; // wheels pushing it this step
    bool in_world = false;
};

struct PhysicsSystem::Impl {
    Impl();
    ~Impl();

    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;

    std::uint32_t layer_rows[32];
    bool filters_dirty = false;

    // Everything currently tracked (built or queued).
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<WheelCollider*> wheels;
    std::vector<CharacterController*> controllers;
    std::vector<Collider*> pending_colliders;
    std::vector<Rigidbody*> pending_bodies;

    // Collision begin bookkeeping, reused every step.
    using Pair = std::pair<const btCollisionObject*, const btCollisionObject*>;
    std::vector<Pair> touching;
    std::vector<Pair> touching_before;
    struct ManifoldKey {
        Pair pair;
        int index; // in the dispatcher's list, to keep its order within a pair
        const btPersistentManifold* manifold;
    };
    std::vector<ManifoldKey> manifold_keys;
    struct Event {
        WorldObject a, b;
        engine::Vec3 velocity_a{}, velocity_b{};
        int first_contact = 0; // a's view at first, b's view right after it
        int contact_count = 0;
    };
    std::vector<Event> events;
    std::vector<ContactPoint> contacts;

    // ---- building ----
    void build_pending();
    void build_body(Rigidbody& body, const Collider* leaving = nullptr);
    void build_static(Collider& collider);
    void release_collider(Collider& collider);
    void release_body(Rigidbody& body);
    std::unique_ptr<btCollisionShape> make_shape(Collider& collider, Collider::Handle& handle,
                                                 engine::Vec3& offset);
    void add_object(btCollisionObject& object, std::uint32_t group, std::uint32_t mask);
    void refresh_filters();
    std::uint32_t group_of(const Collider& collider) const;
    std::uint32_t mask_of(std::uint32_t group) const;

    // ---- stepping ----
    void sync_before_step(float dt);
    void write_back();
    void gather_collision_begins();
    void dispatch_collision_begins();

    // ---- lookups ----
    // The collider hit on `object`; `child` is the compound child (or -1).
    static Collider* collider_of(const btCollisionObject* object, int child);
    static Rigidbody* body_of(const btCollisionObject* object);
    bool pair_allowed(const Collider& a, const Collider& b) const;
    void fill_hit(RaycastHit& hit, Collider* collider, const btVector3& point,
                  const btVector3& normal, float distance) const;

    template <class L, class T>
    static void erase_one(std::vector<L>& list, const T* item) {
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i] == item) {
                list[i] = list.back();
                list.pop_back();
                return;
            }
    }
};

// The world of the current system, or nullptr.
PhysicsSystem::Impl* current_impl();

// Closest convex sweep of `shape` from `from` to `to`, skipping `skip` and the layers outside
// `mask`. With `facing`, hits whose normal does not face against it are passed over (what a
// moving shape merely grazes). Returns false when nothing was hit.
bool sweep(const PhysicsSystem::Impl& impl, const btConvexShape& shape, const btTransform& from,
           const btTransform& to, std::uint32_t mask, const btCollisionObject* skip,
           float& fraction, btVector3& normal, btVector3& point, Collider** collider,
           const btVector3* facing = nullptr);
// Closest ray hit, skipping one object.
bool ray(const PhysicsSystem::Impl& impl, const btVector3& from, const btVector3& to,
         std::uint32_t mask, const btCollisionObject* skip, float& fraction, btVector3& normal,
         btVector3& point, Collider** collider);

} // namespace physics
