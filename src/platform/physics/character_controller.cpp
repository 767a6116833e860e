#include "platform/physics/character_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"

namespace physics {

// Three sweeps of the capsule: up by the step height, across (sliding along what it hits),
// then down again by the step height plus any fall. Ground steeper than slope_limit is
// treated as a wall, so sliding along it never climbs.
unsigned CharacterController::move(engine::Vec3 delta) {
    using engine::Vec3;
    engine::Transform& t = transform();
    flags_ = kCollidedNone;
    if (Handle* h = handle()) h->world->build_pending();
    Handle* h = handle();
    Vec3 s = t.lossy_scale();
    s = {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    const Vec3 offset = engine::scale(center, s);
    const Vec3 start = t.position() + offset;
    Vec3 pos = start;
    engine::Engine* engine = engine::Engine::current();
    const float dt = engine ? engine->time().delta_time() : 0.0f;
    if (!started_) {
        fall_top_ = start.y;
        started_ = true;
    }

    if (!h || !h->object || !h->shape) { // no world: nothing to collide with
        t.set_position(t.position() + delta);
        velocity_ = dt > 0.0f ? delta / dt : Vec3{};
        return flags_;
    }
    PhysicsSystem::Impl& world = *h->world;
    const auto& shape = static_cast<const btConvexShape&>(*h->shape);
    btCollisionObject* self = h->object.get();
    const std::uint32_t mask = world.mask_of(world.group_of(*this));
    const float skin = std::max(0.001f, skin_width);
    const float cos_limit = std::cos(engine::clamp(slope_limit, 0.0f, 90.0f) * engine::kDeg2Rad);
    const Vec3 up = Vec3::up();

    // Moves the capsule along `motion`, stopping skin_width short of what it hits.
    auto advance = [&](Vec3 motion, Vec3& normal, float& fraction) {
        const float length = motion.length();
        fraction = 1.0f;
        if (length < 1e-6f) return false;
        btTransform from(btQuaternion::getIdentity(), to_bt(pos));
        btTransform to(btQuaternion::getIdentity(), to_bt(pos + motion));
        btVector3 n, p, facing = to_bt(motion);
        float f;
        if (!sweep(world, shape, from, to, mask, self, f, n, p, nullptr, &facing)) {
            pos += motion;
            return false;
        }
        pos += motion / length * std::max(0.0f, f * length - skin);
        normal = to_vec(n);
        fraction = f;
        return true;
    };

    const bool was_grounded = grounded_;
    const Vec3 across{delta.x, 0.0f, delta.z};
    const bool walking = across.sqr_length() > 1e-12f;
    const float rise = std::max(0.0f, delta.y);
    const float step = walking && was_grounded ? std::max(0.0f, step_offset) : 0.0f;

    // 1. Up.
    float lifted = 0.0f;
    if (step + rise > 0.0f) {
        Vec3 n;
        float f;
        const float before = pos.y;
        if (advance(up * (step + rise), n, f) && rise > 0.0f) flags_ |= kCollidedAbove;
        lifted = pos.y - before;
    }

    // 2. Across.
    Vec3 remaining = across;
    for (int i = 0; i < 4 && remaining.sqr_length() > 1e-12f; ++i) {
        Vec3 n;
        float f;
        if (!advance(remaining, n, f)) break;
        flags_ |= kCollidedSides;
        const bool walkable = engine::dot(n, up) >= cos_limit;
        Vec3 plane = n;
        if (!walkable) {
            plane = Vec3{n.x, 0.0f, n.z}.normalized();
            if (plane == Vec3{}) break;
        }
        remaining = engine::project_on_plane(remaining * (1.0f - f), plane);
        if (!walkable && remaining.y > 0.0f) remaining.y = 0.0f;
    }

    // 3. Down: what the step lifted, any fall, and on ground a snap that follows slopes and
    // stairs down instead of skipping off them.
    const float drop = std::max(0.0f, lifted - rise) + std::max(0.0f, -delta.y);
    const float snap = was_grounded && delta.y <= 0.0f ? std::max(0.0f, step_offset) : 0.0f;
    grounded_ = false;
    const float floor_y = pos.y - drop; // lowest point without the snap
    Vec3 motion = -up * (drop + snap);
    for (int i = 0; i < 3 && motion.sqr_length() > 1e-12f; ++i) {
        Vec3 n;
        float f;
        if (!advance(motion, n, f)) break;
        flags_ |= kCollidedBelow;
        if (n.y >= cos_limit) {
            grounded_ = true;
            break;
        }
        // Too steep to stand on: slide down and off it.
        motion = engine::project_on_plane(motion * (1.0f - f), n);
        if (motion.y > 0.0f) motion.y = 0.0f;
    }
    if (!grounded_ && pos.y < floor_y) pos.y = floor_y; // the snap found no ground: no jump down

    t.set_position(pos - offset);
    self->setWorldTransform(btTransform(btQuaternion::getIdentity(), to_bt(pos)));
    world.world->updateSingleAabb(self);
    velocity_ = dt > 0.0f ? (pos - start) / dt : Vec3{};

    current_height_ = pos.y;
    if (grounded_) {
        if (!was_grounded) last_fall_ = std::max(0.0f, fall_top_ - pos.y);
        fall_top_ = pos.y;
    } else {
        fall_top_ = std::max(fall_top_, pos.y);
    }
    return flags_;
}

IRONCONVOY_COMPONENT(CharacterController) {
    type.field("center", &CharacterController::center)
        .field("radius", &CharacterController::radius)
        .field("height", &CharacterController::height)
        .field("slope_limit", &CharacterController::slope_limit)
        .field("step_offset", &CharacterController::step_offset)
        .field("skin_width", &CharacterController::skin_width);
}

} // namespace physics
