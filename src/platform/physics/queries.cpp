// Ray, line and sphere queries. The result callbacks live on the stack and write straight
// into the caller's hit or buffer, so a query allocates nothing.

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"

namespace physics {

namespace {

// For a compound, Bullet puts the child index in m_triangleIndex; a lone convex shape comes with
// no shape info and yields -1. A triangle mesh uses the same field for its triangle number, so the
// result is a child index only once the shape is known to be a compound, as exact_box_hit checks.
int child_of(const btCollisionWorld::LocalShapeInfo* info) {
    return info ? info->m_triangleIndex : -1;
}

// The object may hold colliders of this mask (its group is the union of their layers).
bool object_wanted(const btBroadphaseProxy* proxy, std::uint32_t mask,
                   const btCollisionObject* skip) {
    // A coarse test per object, made before any shape is cast. One collider of a compound on a
    // wanted layer lets the whole object through, so wanted_collider has to check the layer again
    // for the child that was hit.
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return false;
    return static_cast<const btCollisionObject*>(proxy->m_clientObject) != skip;
}

// The collider itself is on a wanted layer and is solid.
Collider* wanted_collider(const btCollisionObject* object, int child, std::uint32_t mask) {
    Collider* c = PhysicsSystem::Impl::collider_of(object, child);
    if (!c || c->is_trigger) return nullptr;
    int layer = c->object().layer();
    // A shift by 32 or more, or by a negative count, is undefined, so a layer outside 0..31 counts
    // as layer 0: layer 40 gives bit 1.
    std::uint32_t bit = layer >= 0 && layer < 32 ? 1u << layer : 1u;
    return (bit & mask) ? c : nullptr;
}

// Bullet says through in_world whether the normal is already in world space. If not, only the
// rotation applies, because a normal is a direction and must not pick up the object's position.
btVector3 world_normal(const btCollisionObject* object, const btVector3& normal, bool in_world) {
    return in_world ? normal : object->getWorldTransform().getBasis() * normal;
}

// Bullet casts rays on convex shapes iteratively, which loses centimetres on large boxes
// (a floor slab): boxes are cast exactly here instead, and their answer stands.
enum class Exact { NotABox, Hit, Miss };
// Clips the segment against the box's three pairs of faces in the box's own frame. fraction and
// normal are written only on Hit, so after NotABox the caller still holds Bullet's values.
// Example: half extents 1, segment from x = -5 to x = 5 through the centre: a = -5, d = 10, entry
// at 0.4, exit at 0.6, normal (-1, 0, 0).
Exact exact_box_hit(const btCollisionObject* object, int child, const btVector3& from,
                   const btVector3& to, btScalar& fraction, btVector3& normal) {
    const btCollisionShape* shape = object->getCollisionShape();
    btTransform pose = object->getWorldTransform();
    if (shape->isCompound()) {
        auto* compound = static_cast<const btCompoundShape*>(shape);
        // The range check also turns away the -1 that child_of returns when there is no shape
        // info.
        if (child < 0 || child >= compound->getNumChildShapes()) return Exact::NotABox;
        pose = pose * compound->getChildTransform(child);
        shape = compound->getChildShape(child);
    }
    if (shape->getShapeType() != BOX_SHAPE_PROXYTYPE) return Exact::NotABox;
    const btVector3 half = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
    const btTransform inv = pose.inverse();
    // d is the whole segment, not a unit vector, so the t values below run from 0 to 1 and compare
    // directly with Bullet's hit fractions.
    const btVector3 a = inv * from, d = inv * to - a;
    btScalar t_in = 0, t_out = 1;
    int axis_in = -1;
    btScalar sign_in = 0;
    for (int i = 0; i < 3; ++i) {
        // The segment runs parallel to this pair of faces, and dividing by d would blow up. It is
        // either outside them for its whole length, a miss, or between them, where this axis sets
        // no limit.
        if (btFabs(d[i]) < 1e-9f) {
            if (a[i] < -half[i] || a[i] > half[i]) return Exact::Miss;
            continue;
        }
        btScalar t0 = (-half[i] - a[i]) / d[i], t1 = (half[i] - a[i]) / d[i];
        // Sign of the face the segment enters by: the negative face when it travels towards
        // positive, the positive face when t0 and t1 come out swapped.
        btScalar s = -1;
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        // The latest entry over the three axes is the real one, and its axis gives the normal.
        // t_in starts at 0, so entries behind the start never set axis_in.
        if (t0 > t_in) {
            t_in = t0;
            axis_in = i;
            sign_in = s;
        }
        t_out = std::min(t_out, t1);
        // The segment leaves one pair of faces before it has entered another. This also catches a
        // box wholly behind the start, where t_out turns negative.
        if (t_in > t_out) return Exact::Miss;
    }
    if (axis_in < 0) return Exact::NotABox; // starts inside: Bullet's answer
    btVector3 n(0, 0, 0);
    n[axis_in] = sign_in;
    fraction = t_in;
    normal = pose.getBasis() * n;
    return Exact::Hit;
}

// Keeps the nearest accepted hit. m_closestHitFraction starts at 1 and shrinks with each one;
// returning it unchanged rejects a candidate without shortening the ray.
struct ClosestRay : btCollisionWorld::RayResultCallback {
    std::uint32_t mask;
    const btCollisionObject* skip;
    btVector3 from, to;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};

    ClosestRay(std::uint32_t m, const btCollisionObject* s, const btVector3& f, const btVector3& t)
        : mask(m), skip(s), from(f), to(t) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return object_wanted(proxy, mask, skip);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world) override {
        const int child = child_of(r.m_localShapeInfo);
        Collider* c = wanted_collider(r.m_collisionObject, child, mask);
        if (!c) return m_closestHitFraction;
        btScalar fraction = r.m_hitFraction;
        btVector3 n = world_normal(r.m_collisionObject, r.m_hitNormalLocal, in_world);
        // The exact test must run before the comparison because it may replace the fraction. With
        // the nearest hit at 0.41, a box Bullet reports at 0.40 but which is really at 0.42 has to
        // lose.
        if (exact_box_hit(r.m_collisionObject, child, from, to, fraction, n) == Exact::Miss ||
            fraction > m_closestHitFraction)
            return m_closestHitFraction;
        m_closestHitFraction = fraction;
        m_collisionObject = r.m_collisionObject;
        collider = c;
        normal = n;
        return fraction;
    }
};

// Collects hits without lowering m_closestHitFraction, so nearer hits do not hide farther ones
// until the buffer is full.
struct AllRay : btCollisionWorld::RayResultCallback {
    std::uint32_t mask;
    std::span<RaycastHit> out;
    int count = 0;
    btVector3 from, to;
    float length;
    const PhysicsSystem::Impl& impl;

    AllRay(std::uint32_t m, std::span<RaycastHit> o, const btVector3& f, const btVector3& t,
           float len, const PhysicsSystem::Impl& i)
        : mask(m), out(o), from(f), to(t), length(len), impl(i) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return count < static_cast<int>(out.size()) && object_wanted(proxy, mask, nullptr);
    }
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool in_world) override {
        // needsCollision is asked once per object, but a compound or mesh can report several hits
        // after that. Without this check they would be written past the end of the buffer.
        if (count >= static_cast<int>(out.size())) return 0;
        const int child = child_of(r.m_localShapeInfo);
        Collider* c = wanted_collider(r.m_collisionObject, child, mask);
        if (!c) return m_closestHitFraction;
        m_collisionObject = r.m_collisionObject;
        btScalar fraction = r.m_hitFraction;
        btVector3 n = world_normal(r.m_collisionObject, r.m_hitNormalLocal, in_world);
        if (exact_box_hit(r.m_collisionObject, child, from, to, fraction, n) == Exact::Miss)
            return m_closestHitFraction;
        // The point is recomputed from the fraction, so it agrees with the corrected box distance.
        // A fraction of 0.25 on a 40 m ray gives 10 m.
        impl.fill_hit(out[count++], c, from.lerp(to, fraction), n, fraction * length);
        if (count == static_cast<int>(out.size())) m_closestHitFraction = 0; // full: stop
        return m_closestHitFraction;
    }
};

struct ClosestSweep : btCollisionWorld::ConvexResultCallback {
    std::uint32_t mask;
    const btCollisionObject* skip;
    Collider* collider = nullptr;
    btVector3 normal{0, 0, 0};
    btVector3 point{0, 0, 0};

    // When set, only surfaces whose normal points against this direction count. With (0, -1, 0), a
    // floor with normal (0, 1, 0) gives -1 and stays, while a wall gives 0 and is dropped.
    const btVector3* facing = nullptr;

    ClosestSweep(std::uint32_t m, const btCollisionObject* s) : mask(m), skip(s) {}
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        return object_wanted(proxy, mask, skip);
    }
    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool in_world) override {
        Collider* c = wanted_collider(r.m_hitCollisionObject, child_of(r.m_localShapeInfo), mask);
        if (!c || r.m_hitFraction > m_closestHitFraction) return m_closestHitFraction;
        btVector3 n = world_normal(r.m_hitCollisionObject, r.m_hitNormalLocal, in_world);
        if (facing && n.dot(*facing) >= -1e-4f) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        collider = c;
        normal = n;
        point = r.m_hitPointLocal; // world space for sweeps
        return r.m_hitFraction;
    }
};

} // namespace

// collider must not be null. The hit stores plain pointers to it, its object and its transform, so
// they are good only while those live. A collider with no handle reports a null rigidbody.
void PhysicsSystem::Impl::fill_hit(RaycastHit& hit, Collider* collider, const btVector3& point,
                                   const btVector3& normal, float distance) const {
    hit.point = to_vec(point);
    hit.normal = to_vec(normal).normalized();
    hit.distance = distance;
    hit.collider = collider;
    hit.object = &collider->object();
    hit.transform = &collider->transform();
    hit.rigidbody = collider->handle() ? collider->handle()->body : nullptr;
}

// The outputs are written only when it returns true, and collider may be null if the caller does
// not need it. fraction is relative to from..to, not metres.
bool ray(const PhysicsSystem::Impl& impl, const btVector3& from, const btVector3& to,
         std::uint32_t mask, const btCollisionObject* skip, float& fraction, btVector3& normal,
         btVector3& point, Collider** collider) {
    ClosestRay cb(mask, skip, from, to);
    impl.world->rayTest(from, to, cb);
    if (!cb.collider) return false;
    fraction = cb.m_closestHitFraction;
    // Normalizing a zero vector would divide by zero, so a hit without a usable normal reports
    // straight up.
    normal = cb.normal.length2() > 0 ? cb.normal.normalized() : btVector3(0, 1, 0);
    point = from.lerp(to, fraction);
    if (collider) *collider = cb.collider;
    return true;
}

// Like ray, but for a convex shape moved between two poses. point is the contact on the surface
// that was hit, not the position of the shape at impact.
bool sweep(const PhysicsSystem::Impl& impl, const btConvexShape& shape, const btTransform& from,
           const btTransform& to, std::uint32_t mask, const btCollisionObject* skip,
           float& fraction, btVector3& normal, btVector3& point, Collider** collider,
           const btVector3* facing) {
    ClosestSweep cb(mask, skip);
    cb.facing = facing;
    impl.world->convexSweepTest(&shape, from, to, cb, 0.0f);
    if (!cb.collider) return false;
    fraction = cb.m_closestHitFraction;
    normal = cb.normal.length2() > 0 ? cb.normal.normalized() : btVector3(0, 1, 0);
    point = cb.point;
    if (collider) *collider = cb.collider;
    return true;
}

bool PhysicsSystem::raycast(engine::Vec3 origin, engine::Vec3 direction, float max_distance,
                            RaycastHit& hit, std::uint32_t layer_mask) const {
    // Colliders enabled since the last step are still queued; building them first lets this query
    // hit them.
    impl_->build_pending();
    engine::Vec3 dir = direction.normalized();
    // Written as a negated comparison so that a NaN distance is refused along with zero and
    // negative ones.
    if (dir == engine::Vec3{} || !(max_distance > 0.0f)) return false;
    // An infinite length would spoil the end point, since 0 * infinity is NaN for each zero
    // component of the direction. The reported distance is scaled by the same capped length.
    if (std::isinf(max_distance)) max_distance = 1e6f;
    btVector3 from = to_bt(origin), to = to_bt(origin + dir * max_distance);
    float fraction;
    btVector3 normal, point;
    Collider* c = nullptr;
    if (!ray(*impl_, from, to, layer_mask, nullptr, fraction, normal, point, &c)) return false;
    impl_->fill_hit(hit, c, point, normal, fraction * max_distance);
    return true;
}

// Entries of out beyond the returned count are left untouched.
int PhysicsSystem::raycast_all(engine::Vec3 origin, engine::Vec3 direction, float max_distance,
                               std::span<RaycastHit> out, std::uint32_t layer_mask) const {
    impl_->build_pending();
    engine::Vec3 dir = direction.normalized();
    if (out.empty() || dir == engine::Vec3{} || !(max_distance > 0.0f)) return 0;
    if (std::isinf(max_distance)) max_distance = 1e6f;
    btVector3 from = to_bt(origin), to = to_bt(origin + dir * max_distance);
    AllRay cb(layer_mask, out, from, to, max_distance, *impl_);
    impl_->world->rayTest(from, to, cb);
    return cb.count;
}

bool PhysicsSystem::linecast(engine::Vec3 start, engine::Vec3 end, RaycastHit& hit,
                             std::uint32_t layer_mask) const {
    // raycast normalizes the direction itself, so the length is passed separately. When start
    // equals end the length is 0 and the result is false.
    return raycast(start, end - start, (end - start).length(), hit, layer_mask);
}

// hit.distance is how far the centre travels before contact, while hit.point lies on the surface.
// A 0.5 m sphere starting 10 m above a floor and cast 20 m down touches at fraction 0.475, so the
// distance is 9.5.
bool PhysicsSystem::sphere_cast(engine::Vec3 origin, float radius, engine::Vec3 direction,
                                float max_distance, RaycastHit& hit, std::uint32_t layer_mask,
                                const Rigidbody* skip) const {
    impl_->build_pending();
    engine::Vec3 dir = direction.normalized();
    if (dir == engine::Vec3{} || !(max_distance > 0.0f) || !(radius > 0.0f)) return false;
    if (std::isinf(max_distance)) max_distance = 1e6f;
    btSphereShape sphere(radius);
    btTransform from(btQuaternion::getIdentity(), to_bt(origin));
    btTransform to(btQuaternion::getIdentity(), to_bt(origin + dir * max_distance));
    float fraction;
    btVector3 normal, point;
    Collider* c = nullptr;
    // A skip body that has no handle yet excludes nothing, and the sweep runs as if none were
    // given.
    const btCollisionObject* skipped = skip && skip->handle() ? skip->handle()->body.get() : nullptr;
    if (!sweep(*impl_, sphere, from, to, layer_mask, skipped, fraction, normal, point, &c))
        return false;
    impl_->fill_hit(hit, c, point, normal, fraction * max_distance);
    return true;
}

// ---- over the current world ----

bool raycast(engine::Vec3 origin, engine::Vec3 direction, float max_distance, RaycastHit& hit,
             std::uint32_t layer_mask) {
    PhysicsSystem* w = current_world();
    // Without a world this returns false and leaves hit as it was.
    return w && w->raycast(origin, direction, max_distance, hit, layer_mask);
}

int raycast_all(engine::Vec3 origin, engine::Vec3 direction, float max_distance,
                std::span<RaycastHit> out, std::uint32_t layer_mask) {
    PhysicsSystem* w = current_world();
    return w ? w->raycast_all(origin, direction, max_distance, out, layer_mask) : 0;
}

bool linecast(engine::Vec3 start, engine::Vec3 end, RaycastHit& hit, std::uint32_t layer_mask) {
    PhysicsSystem* w = current_world();
    return w && w->linecast(start, end, hit, layer_mask);
}

bool sphere_cast(engine::Vec3 origin, float radius, engine::Vec3 direction, float max_distance,
                 RaycastHit& hit, std::uint32_t layer_mask, const Rigidbody* skip) {
    PhysicsSystem* w = current_world();
    return w && w->sphere_cast(origin, radius, direction, max_distance, hit, layer_mask, skip);
}

} // namespace physics
