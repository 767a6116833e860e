/*
 * Builds a small combat world in code, so a test needs no scene file. The constructor makes the
 * registry, the player and an armed weapon root and starts collecting log lines; soldiers, walls
 * and routes are then added on request, and the test runs the frames itself. The data directory,
 * log sink and perception overlay are process-wide, so the destructor puts them back for the next
 * test.
 */
#include "ai/yard_fixture.h"

#include "platform/device/data_directory.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/rigidbody.h"
#include "platform/shooter/layers.h"

namespace yardtest {

Yard::Yard(bool ground) {
    device::set_data_directory(dir.path());
    // The sink holds this yard's address, so it must be removed before log is destroyed.
    sink_ = engine::add_log_sink([this](const engine::LogRecord& r) { log.push_back(r.text); });
    shooter::NpcRegistry::set_perception_overlay(false);
    if (ground) {
        // A 1 m thick box centred at y = -0.5 puts its top face at y = 0, the height where
        // soldiers and the player are placed.
        engine::SceneObject& g = box("ground", {0, -0.5f, 0}, {60, 1, 60}, shooter::layers::kTerrain);
        g.get_component<physics::BoxCollider>()->navigation_static = true;
    }
    engine::SceneObject& manager = object("NPC Manager");
    registry = manager.add_component<shooter::NpcRegistry>();

    player = &object("Player");
    player->set_tag("Player");
    player->set_layer(shooter::layers::kPlayer);
    player->transform().set_position({0, 0, -20});
    auto* capsule = player->add_component<physics::CharacterController>();
    capsule->radius = 0.35f;
    capsule->center = {0, 0.9f, 0};
    controller = player->add_component<shooter::PlayerController>();
    walker = player->add_component<shooter::PlayerWalker>();
    lean_point = &object("LeanPoint");
    lean_point->set_layer(shooter::layers::kPlayer);
    walker->lean_point = lean_point;

    engine::SceneObject& weapons = object("WeaponRoot");
    inventory = weapons.add_component<shooter::WeaponInventory>();
    inventory->player = player;
    engine::SceneObject& gun = object("Rifle");
    gun.transform().set_parent(&weapons.transform(), false);
    rifle = gun.add_component<shooter::Weapon>();
    rifle->owned = true;
    inventory->weaponOrder.emplace_back(&gun);
    controller->weapon_root = &weapons;
}

Yard::~Yard() {
    engine::remove_log_sink(sink_);
    device::set_data_directory({});
    shooter::NpcRegistry::set_perception_overlay(false);
}

AI& Yard::soldier(engine::Vec3 at, int faction, const std::function<void(AI&)>& setup, float yaw) {
    AI* ai = nullptr;
    {
        // The batch holds back the start of the new components until this block closes, so they
        // start with the values set below and by setup.
        engine::ConstructionBatch batch(engine);
        engine::SceneObject& o = object("Soldier");
        o.set_layer(shooter::layers::kNpc);
        o.transform().set_position(at);
        o.transform().set_rotation(engine::Quat::euler(0, yaw, 0));
        auto* body = o.add_component<physics::Rigidbody>();
        body->is_kinematic = true;
        body->use_gravity = false;
        auto* capsule = o.add_component<physics::CapsuleCollider>();
        capsule->radius = 0.35f;
        capsule->height = 1.45f;
        // Half of the 1.45 m height, which puts the capsule's bottom at the object's origin, at
        // the feet.
        capsule->center = {0, 0.725f, 0};
        o.add_component<nav::NavAgent>();
        o.add_component<shooter::NpcDamage>();
        auto* gun = o.add_component<shooter::NpcAttack>();
        gun->spread = 0.0f;
        ai = o.add_component<AI>();
        ai->factionNum = faction;
        ai->eyeHeight = 1.55f;
        ai->runSpeed = 4.5f;
        ai->walkSpeed = 1.5f;
        // Runs after the defaults so that a test can override them; calling an empty std::function
        // would throw, hence the check.
        if (setup) setup(*ai);
    }
    return *ai;
}

// The position is the wall's middle: one 2 m high needs y = 1 to stand on the ground.
engine::SceneObject& Yard::wall(engine::Vec3 center, engine::Vec3 size) {
    engine::SceneObject& w = box("wall", center, size, shooter::layers::kWorld);
    w.get_component<physics::BoxCollider>()->navigation_static = true;
    return w;
}

shooter::WaypointGroup& Yard::route(const std::vector<engine::Vec3>& points) {
    engine::ConstructionBatch batch(engine);
    engine::SceneObject& r = object("Route");
    for (engine::Vec3 p : points) {
        engine::SceneObject& wp = object("Waypoint");
        wp.transform().set_parent(&r.transform(), false);
        wp.transform().set_local_position(p);
    }
    // The group is added once the waypoints are its children in the order of points, and it starts
    // only when the batch ends.
    return *r.add_component<shooter::WaypointGroup>();
}

void Yard::place_player(engine::Vec3 at) { player->transform().set_position(at); }

// Matches any part of a line, including lines logged while the yard was being built, since log is
// not cleared between frames.
bool Yard::logged(const std::string& part) const {
    for (const std::string& line : log)
        if (line.find(part) != std::string::npos) return true;
    return false;
}

} // namespace yardtest
