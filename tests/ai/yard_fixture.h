#pragma once
// A yard for the soldiers' tests: ground baked into a navigation mesh, the player on foot
// (tagged "Player", walker driven by move_input, a weapon inventory with one rifle), an
// "NPC Manager" with the registry, and soldiers built in code. Frames run on a virtual
// clock of 1/64 s (exact in binary, so timings land on frames).

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ai/AI.h"
#include "physics/physics_fixture.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/navigation_system.h"
#include "platform/shooter/npc_attack.h"
#include "platform/shooter/npc_damage.h"
#include "platform/shooter/npc_registry.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/waypoint_group.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"
#include "support/temp_dir.h"

namespace yardtest {

class Yard : public physicstest::PhysicsWorld {
public:
    static constexpr double kStep = 1.0 / 64.0;

    testsupport::TempDir dir;
    nav::NavigationSystem nav_system{engine};
    engine::SceneObject* player = nullptr;
    shooter::PlayerWalker* walker = nullptr;
    shooter::PlayerController* controller = nullptr;
    engine::SceneObject* lean_point = nullptr;
    shooter::WeaponInventory* inventory = nullptr;
    shooter::Weapon* rifle = nullptr;
    shooter::NpcRegistry* registry = nullptr;
    std::vector<std::string> log;

    // `ground`: a 60 m square of navigation mesh round the origin.
    explicit Yard(bool ground = true);
    ~Yard();

    // A soldier standing at `at` facing +z (or `yaw`), set up by `setup` before it starts.
    AI& soldier(engine::Vec3 at, int faction, const std::function<void(AI&)>& setup = {}, float yaw = 0.0f);
    // A wall of the world (blocks sight), baked into the mesh only before the first frame.
    engine::SceneObject& wall(engine::Vec3 center, engine::Vec3 size);
    // A route of waypoints at `points`.
    shooter::WaypointGroup& route(const std::vector<engine::Vec3>& points);
    void place_player(engine::Vec3 at);

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) frame(kStep);
    }
    void seconds(double s) { step(static_cast<int>(s / kStep + 0.5)); }
    float now() { return static_cast<float>(engine.time().time()); }
    bool logged(const std::string& part) const;

private:
    int sink_ = -1;
};

} // namespace yardtest
