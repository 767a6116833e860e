// Collision begins: after each step the pairs touching now are compared with those touching
// after the previous step, and every new pair is reported to both sides. Everything is
// gathered before any callback runs, since a callback may disable colliders (which removes
// them from the world at once).

#include <algorithm>

#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/character_controller.h"

namespace physics {

namespace {

// Manifold points further apart than this are near, not touching (metres).
constexpr float kTouchDistance = 0.005f;

// One close point is enough. Bullet also keeps points for shapes that are merely near, so a
// manifold alone proves no contact: 0.004 counts, 0.006 does not, and an overlap (negative) does.
bool touches(const btPersistentManifold& m) {
    for (int i = 0; i < m.getNumContacts(); ++i)
        if (m.getContactPoint(i).getDistance() <= kTouchDistance) return true;
    return false;
}

// The body comes first, so a hit on a child collider is reported to the object that holds the
// Rigidbody.
engine::SceneObject* object_of(const WorldObject& w) {
    if (w.body) return &w.body->object();
    return w.collider ? &w.collider->object() : nullptr;
}

// Bodies give their speed from before the step, because the solver has already changed the current
// one by the time events are gathered. Controllers give the speed of their last move(), plain
// static colliders zero.
engine::Vec3 velocity_of(const WorldObject& w) {
    if (w.body && w.body->handle()) return w.body->handle()->velocity_before_step;
    if (auto* cc = dynamic_cast<CharacterController*>(w.collider)) return cc->velocity();
    return {};
}

} // namespace

// Call once per step, before dispatch_collision_begins(). A second call on the same contacts would
// find every pair in touching_before and leave the event list empty.
void PhysicsSystem::Impl::gather_collision_begins() {
    touching.clear();
    manifold_keys.clear();
    events.clear();
    contacts.clear();
    const int n = dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher->getManifoldByIndexInternal(i);
        if (!touches(*m)) continue;
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        // Bullet may name the two objects in either order. Sorting them by address gives a pair
        // the same key in every manifold and every step.
        Pair key = a < b ? Pair{a, b} : Pair{b, a};
        touching.push_back(key);
        manifold_keys.push_back({key, i, m});
    }
    // This list becomes touching_before, and the binary search of the next step needs it sorted.
    // Duplicates arise when one pair has several manifolds.
    std::sort(touching.begin(), touching.end());
    touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
    // Manifolds of one pair side by side, in the order the world keeps them (a stable sort
    // would allocate a buffer every step).
    std::sort(manifold_keys.begin(), manifold_keys.end(), [](const ManifoldKey& x, const ManifoldKey& y) {
        return x.pair != y.pair ? x.pair < y.pair : x.index < y.index;
    });

    // Each pass handles one run [i, end) of manifolds that share a pair, so a pair yields at most
    // one event.
    for (std::size_t i = 0; i < manifold_keys.size();) {
        const Pair key = manifold_keys[i].pair;
        std::size_t end = i;
        while (end < manifold_keys.size() && manifold_keys[end].pair == key) ++end;
        if (std::binary_search(touching_before.begin(), touching_before.end(), key)) {
            i = end;
            continue;
        }
        auto* wa = static_cast<const WorldObject*>(key.first->getUserPointer());
        auto* wb = static_cast<const WorldObject*>(key.second->getUserPointer());
        if (!wa || !wb) {
            i = end;
            continue;
        }
        Event e;
        // Copied by value, since the WorldObject sits inside a handle that a callback may release
        // by disabling its collider.
        e.a = *wa;
        e.b = *wb;
        e.velocity_a = velocity_of(e.a);
        e.velocity_b = velocity_of(e.b);
        e.first_contact = static_cast<int>(contacts.size());
        // The same points are stored twice, once from each side. With two points, a's view takes
        // the first two entries and b's view the next two.
        for (int side = 0; side < 2; ++side) {
            const btCollisionObject* self = side == 0 ? key.first : key.second;
            for (std::size_t k = i; k < end; ++k) {
                const btPersistentManifold& m = *manifold_keys[k].manifold;
                // The key is ordered by address, not by Bullet's body 0 and 1, so which one self
                // is must be settled for each manifold. Normal, child index and colliders all
                // depend on it.
                const bool self_is_0 = m.getBody0() == self;
                for (int p = 0; p < m.getNumContacts(); ++p) {
                    const btManifoldPoint& pt = m.getContactPoint(p);
                    if (pt.getDistance() > kTouchDistance) continue;
                    ContactPoint c;
                    c.point = to_vec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
                    // normalWorldOnB points from body 1 towards body 0.
                    c.normal = to_vec(self_is_0 ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB);
                    c.separation = pt.getDistance();
                    c.this_collider = collider_of(self_is_0 ? m.getBody0() : m.getBody1(),
                                                  self_is_0 ? pt.m_index0 : pt.m_index1);
                    c.other_collider = collider_of(self_is_0 ? m.getBody1() : m.getBody0(),
                                                   self_is_0 ? pt.m_index1 : pt.m_index0);
                    contacts.push_back(c);
                }
            }
        }
        // Both sides passed the same distance test on the same points, so half of the added
        // entries belong to each: six entries mean three contacts.
        e.contact_count = (static_cast<int>(contacts.size()) - e.first_contact) / 2;
        if (e.contact_count > 0) events.push_back(e);
        i = end;
    }
    // A pair that separates for one step drops out of the set and is reported again when it
    // returns. The swap also keeps both buffers for reuse.
    touching_before.swap(touching);
}

void PhysicsSystem::Impl::dispatch_collision_begins() {
    for (std::size_t i = 0; i < events.size(); ++i) {
        const Event e = events[i];
        for (int side = 0; side < 2; ++side) {
            const WorldObject& self = side == 0 ? e.a : e.b;
            const WorldObject& other = side == 0 ? e.b : e.a;
            engine::SceneObject* receiver = object_of(self);
            // Tested just before each side is served, because a callback for an earlier event or
            // for the other side may have deactivated this object.
            if (!receiver || !receiver->active_in_hierarchy()) continue;
            // With first_contact 4 and contact_count 3, a reads from entry 4 and b from entry 7.
            const ContactPoint* first =
                contacts.data() + e.first_contact + (side == 0 ? 0 : e.contact_count);
            Collision collision;
            // Each side sees its own velocity minus the other's: with a at 5 and b at -2 along one
            // axis, a receives 7 and b receives -7.
            collision.relative_velocity =
                side == 0 ? e.velocity_a - e.velocity_b : e.velocity_b - e.velocity_a;
            collision.collider = first->other_collider;
            collision.object = object_of(other);
            collision.rigidbody = other.body;
            collision.contacts = std::span<const ContactPoint>(first, e.contact_count);
            // By index: a callback may add components to the object.
            const auto& components = receiver->components();
            for (std::size_t c = 0; c < components.size(); ++c) {
                engine::Component* comp = components[c].get();
                // Checked per component, so one that an earlier callback disabled or marked for
                // destruction is passed over.
                if (comp->active_and_enabled() && !comp->destroy_pending())
                    comp->on_collision_begin(collision);
            }
        }
    }
}

} // namespace physics
