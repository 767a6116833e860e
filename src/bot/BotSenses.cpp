/*
 * Takes one look at the scene per update and answers questions about it until the next. update
 * first asks level_source for the level, then finds the player and the camera, and from there
 * collects friends, enemies and pick-ups, the last two sorted nearest first. With no player
 * controller or no camera it returns false, having looked for enemies only from a vehicle being
 * driven. The line queries cast against the physics scene as it is when they are called, but the
 * enemies and friends they name come from the last update.
 */
#include "bot/BotSenses.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/shooter/damageable.h"
#include "platform/shooter/layers.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/npc_agent.h"
#include "platform/shooter/pickup.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"

namespace bot {

using engine::Vec3;

namespace {

// The middle of a collider in world space and about how far from it a shot still lands.
bool collider_middle(const physics::Collider& c, Vec3& middle, float& radius) {
    const engine::Transform& t = c.transform();
    const Vec3 scale = t.lossy_scale();
    if (const auto* box = dynamic_cast<const physics::BoxCollider*>(&c)) {
        middle = t.transform_point(box->center);
        // 0.4 of the full side is 80% of the half: a box 0.5 m wide and 1.8 m tall gives 0.2 m.
        // Depth is left out.
        radius = 0.4f * std::min(std::fabs(box->size.x * scale.x), std::fabs(box->size.y * scale.y));
        return true;
    }
    if (const auto* sphere = dynamic_cast<const physics::SphereCollider*>(&c)) {
        middle = t.transform_point(sphere->center);
        radius = 0.7f * sphere->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
        return true;
    }
    if (const auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(&c)) {
        middle = t.transform_point(capsule->center);
        radius = 0.7f * capsule->radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
        return true;
    }
    // Other shapes are not measured, and the caller passes over them.
    return false;
}

// Climbs from the part to the root, so a hit on a child object counts as a hit on its soldier. An
// object also belongs to itself.
bool belongs_to(const engine::SceneObject& part, const engine::SceneObject& whole) {
    for (const engine::Transform* t = &part.transform(); t; t = t->parent())
        if (&t->object() == &whole) return true;
    return false;
}

} // namespace

// Returned by reference so that link_bot_to_the_game can assign it. Until then it is empty, and
// update sees no level.
std::function<std::optional<LevelView>(engine::Engine&)>& BotSenses::level_source() {
    static std::function<std::optional<LevelView>(engine::Engine&)> source;
    return source;
}

bool BotSenses::update(engine::Engine& engine) {
    const auto& source = level_source();
    level_ = source ? source(engine) : std::nullopt;
    health_pickups_.clear();
    ammo_pickups_.clear();
    player_ = engine.find_with_tag("Player");
    controller_ = player_ ? player_->get_component<shooter::PlayerController>() : nullptr;
    camera_ = render::Camera::main();
    enemies_.clear();
    friends_.clear();
    if (!controller_ || !camera_) {
        // At the wheel the soldier is put away; the enemies are still seen, from the vehicle.
        if (level_)
            for (const VehicleView& v : level_->vehicles)
                if (v.driving) look_for_enemies(engine, v.position);
        return false;
    }
    walker_ = player_->get_component<shooter::PlayerWalker>();
    input_ = player_->get_component<shooter::PlayerInput>();
    look_ = walker_ ? walker_->look.get() : nullptr;
    // Cleared first, so that without a weapon root weapon() gives null and not last look's weapon.
    inventory_ = nullptr;
    if (engine::SceneObject* root = controller_->weapon_root.get()) inventory_ = root->get_component<shooter::WeaponInventory>();
    const Vec3 at = feet();
    look_for_enemies(engine, at);
    for (shooter::Pickup* p : engine.find_components<shooter::Pickup>()) {
        if (p->taken) continue;
        if (p->kind == shooter::PickupKind::Health) health_pickups_.push_back(p->transform().position());
        else if (p->kind == shooter::PickupKind::Ammo) ammo_pickups_.push_back(p->transform().position());
    }
    const auto nearer = [&](Vec3 a, Vec3 b) {
        const float da = engine::distance(a, at), db = engine::distance(b, at);
        // Equal distances fall back to x, then z, which keeps the order the same from run to run.
        if (da != db) return da < db;
        return a.x != b.x ? a.x < b.x : a.z < b.z;
    };
    std::sort(health_pickups_.begin(), health_pickups_.end(), nearer);
    std::sort(ammo_pickups_.begin(), ammo_pickups_.end(), nearer);
    return true;
}

// Appends to enemies_ and friends_, which update has emptied; `at` serves only for the sorting.
void BotSenses::look_for_enemies(engine::Engine& engine, Vec3 at) {
    for (shooter::Damageable* d : shooter::Damageable::all()) {
        engine::SceneObject& o = d->object();
        if (&o.scene().engine() != &engine || d->destroy_pending() || !d->active_and_enabled() || !d->alive()) continue;
        if (player_ && belongs_to(o, *player_)) continue;
        // A soldier carries his side on his brain; one of the player's side is a friend.
        // A friend the player hurt badly has turned on him (`playerAttacked`): an enemy now.
        int side = 0;
        bool turned = false;
        if (const auto* agent = o.get_component<shooter::NpcAgent>()) {
            side = agent->factionNum;
            turned = agent->playerAttacked;
        }
        // Side 0, meaning no NpcAgent or faction 0, always counts as an enemy. The 1 stands for
        // the player's own side.
        if (side != 0 && !shooter::factions_hostile(1, side) && !turned) {
            friends_.push_back(o.transform().position());
            continue;
        }
        Enemy e;
        e.side = side;
        e.object = &o;
        e.feet = o.transform().position();
        e.body = e.feet + Vec3{0, 1.1f, 0};
        bool body_found = false;
        // The first head-layer collider gives the head and the first other one the body; later
        // ones are ignored.
        for (physics::Collider* c : o.get_components_in_children<physics::Collider>()) {
            if (c->is_trigger || !c->active_and_enabled()) continue;
            Vec3 middle;
            float radius = 0.0f;
            if (!collider_middle(*c, middle, radius)) continue;
            if (c->object().layer() == shooter::layers::kHead && !e.has_head) {
                e.head = middle;
                e.head_radius = radius;
                e.has_head = true;
            } else if (!body_found && c->object().layer() != shooter::layers::kHead) {
                e.body = middle;
                e.body_radius = radius;
                body_found = true;
            }
        }
        enemies_.push_back(e);
    }
    std::sort(enemies_.begin(), enemies_.end(), [&](const Enemy& a, const Enemy& b) {
        const float da = engine::distance(a.feet, at), db = engine::distance(b.feet, at);
        if (da != db) return da < db;
        return a.object->name() < b.object->name(); // a tie never depends on the list's order
    });
}

const shooter::Weapon* BotSenses::weapon() const { return inventory_ ? inventory_->current_weapon() : nullptr; }

Vec3 BotSenses::feet() const { return player_ ? player_->transform().position() : Vec3{}; }

Vec3 BotSenses::eye() const { return camera_ ? camera_->transform().position() : feet(); }

float BotSenses::view_yaw() const {
    if (!camera_) return 0.0f;
    const Vec3 f = camera_->transform().forward();
    // The same convention as direction_angles, so the two yaws can be subtracted.
    return std::atan2(f.x, f.z) * engine::kRad2Deg;
}

float BotSenses::view_pitch() const {
    if (!camera_) return 0.0f;
    const Vec3 f = camera_->transform().forward();
    // Rounding can leave f.y a hair above 1, where asin would give NaN.
    return std::asin(engine::clamp(f.y, -1.0f, 1.0f)) * engine::kRad2Deg;
}

float BotSenses::degrees_per_look_unit() const {
    const float mouse = look_ ? look_->sensitivity : 2.0f;
    const float input = input_ ? input_->look_sensitivity : 1.0f;
    // The floor matters because turn_towards divides by its degrees_per_unit.
    return std::max(0.01f, mouse * input);
}

std::optional<Vec3> BotSenses::finish_point() const { return level_ ? level_->finish : std::nullopt; }

float BotSenses::health() const { return controller_ ? controller_->hit_points : 0.0f; }

// At least 1, so that dividing health by it never divides by zero.
float BotSenses::max_health() const { return controller_ ? std::max(1.0f, controller_->max_hit_points) : 1.0f; }

bool BotSenses::clear_shot(Vec3 point, const engine::SceneObject& target) const {
    return clear_line(eye(), point, target);
}

bool BotSenses::clear_line(Vec3 from, Vec3 point, const engine::SceneObject& target) {
    physics::RaycastHit hit;
    // The line runs 0.3 m past the point, so it also meets a surface just behind it. Nothing hit
    // counts as clear; otherwise the first thing hit has to be part of the target.
    if (!physics::linecast(from, point + (point - from).normalized() * 0.3f, hit, shooter::layers::kShotMask)) return true;
    return hit.object && belongs_to(*hit.object, target);
}

} // namespace bot

namespace bot {

// Gives the enemy that stops the shot, or null when the line is clear, meets the target first or
// is stopped by something else. The pointer leads into enemies_, so it must not be kept past the
// next update.
const Enemy* BotSenses::enemy_in_the_way(Vec3 point, const engine::SceneObject& target) const {
    physics::RaycastHit hit;
    const Vec3 from = eye();
    if (!physics::linecast(from, point + (point - from).normalized() * 0.3f, hit, shooter::layers::kShotMask) ||
        !hit.object || belongs_to(*hit.object, target))
        return nullptr;
    for (const Enemy& e : enemies_)
        if (belongs_to(*hit.object, *e.object)) return &e;
    return nullptr;
}

// Measures how near each friend's body, taken 1 m above the feet, comes to the line from the eye.
// The first one in the list that is too near is returned, not the nearest.
std::optional<Vec3> BotSenses::friend_near_line(Vec3 point, float margin) const {
    const Vec3 from = eye();
    const Vec3 line = point - from;
    const float length = line.length();
    if (length < 1e-3f) return std::nullopt;
    const Vec3 along = line * (1.0f / length);
    for (const Vec3& feet : friends_) {
        const Vec3 body = feet + Vec3{0.0f, 1.0f, 0.0f};
        const float t = engine::dot(body - from, along);
        if (t <= 0.0f || t >= length + 1.0f) continue;
        // Rounds scatter: the further along, the wider the berth.
        if (engine::distance(body, from + along * t) < margin + 0.03f * t) return feet;
    }
    return std::nullopt;
}

// Only these four layers block the view, and a hit on them always does: unlike clear_line, there
// is no exemption for a target.
bool BotSenses::open_view(Vec3 eye, Vec3 point) {
    using namespace shooter::layers;
    constexpr std::uint32_t kHides = (1u << kDefault) | (1u << kWorld) | (1u << kCover) | (1u << kTerrain);
    physics::RaycastHit hit;
    return !physics::linecast(eye, point, hit, kHides);
}

// The same test as enemy_in_the_way, turned into text: the name of whatever is hit first, with its
// parent's in front, or "nothing" when the target itself is hit or the line is clear.
std::string BotSenses::in_the_way(Vec3 point, const engine::SceneObject& target) const {
    physics::RaycastHit hit;
    const Vec3 from = eye();
    if (!physics::linecast(from, point + (point - from).normalized() * 0.3f, hit, shooter::layers::kShotMask) ||
        !hit.object || belongs_to(*hit.object, target))
        return "nothing";
    std::string name = hit.object->name();
    if (const engine::Transform* up = hit.object->transform().parent()) name = up->object().name() + "/" + name;
    return name;
}

} // namespace bot
