// The GamePlay world as the levels meet it: the template instantiated with physics and
// navigation running, its first frames played (the navigation bake, the mesh merge). Every
// named place must be somewhere a soldier can stand and an agent can reach, every enemy
// post must be able to come for the player and have cover, and the bus must fit its route.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "world_fixture.h"
#include "platform/device/data_directory.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/nav/nav_queries.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/layers.h"
#include "support/temp_dir.h"
#include "world/StaticMeshMerge.h"
#include "world/WorldPlaces.h"

namespace {

using engine::Vec3;
namespace layers = shooter::layers;

using namespace worldtest;

class WorldScene : public ::testing::Test {
protected:
    static void SetUpTestSuite() { loaded = new LoadedWorld(); }
    static void TearDownTestSuite() {
        delete loaded;
        loaded = nullptr;
    }
    static LoadedWorld* loaded;

    const WorldPlaces& places() {
        auto* p = loaded->root->get_component<WorldPlaces>();
        EXPECT_NE(p, nullptr);
        return *p;
    }
    Vec3 at(const std::string& name) {
        const WorldPlace* p = places().find(name);
        EXPECT_NE(p, nullptr) << name;
        return p ? p->position : Vec3{};
    }
    std::vector<Vec3> route(const std::string& name) {
        std::vector<Vec3> out;
        for (int i = 0;; ++i) {
            const WorldPlace* p = places().find(name + "." + std::to_string(i));
            if (!p) return out;
            out.push_back(p->position);
        }
    }
};

LoadedWorld* WorldScene::loaded = nullptr;

TEST_F(WorldScene, LoadsWithoutAWarningAndBakesAMesh) {
    ASSERT_NE(loaded->root, nullptr);
    EXPECT_EQ(loaded->log.count_containing("warning"), 0);
    EXPECT_TRUE(loaded->nav.has_mesh());
    EXPECT_GT(loaded->nav.stats().polygons, 500);
}

TEST_F(WorldScene, EveryPlaceIsOnTheGroundAndOnTheNavigationMesh) {
    ASSERT_GT(places().places.size(), 30u);
    for (const WorldPlace& p : places().places) {
        physics::RaycastHit hit;
        ASSERT_TRUE(physics::raycast(p.position + Vec3{0, 3, 0}, Vec3::down(), 6.0f, hit, kGround)) << p.name;
        EXPECT_NEAR(hit.point.y, p.position.y, 0.05f) << p.name << ": not on the ground";
        // Standing room: no prop over the spot up to head height.
        physics::RaycastHit above;
        EXPECT_FALSE(physics::raycast(p.position + Vec3{0, 2.0f, 0}, Vec3::down(), 1.9f, above, kSolid))
            << p.name << ": inside " << (above.object ? above.object->name() : "?");
        nav::NavHit on_mesh;
        ASSERT_TRUE(nav::sample_position(p.position, 1.0f, on_mesh)) << p.name << ": off the navigation mesh";
        EXPECT_LT(flat_distance(on_mesh.position, p.position), 0.3f) << p.name << ": off the navigation mesh";
        EXPECT_LT(std::fabs(on_mesh.position.y - p.position.y), 0.5f) << p.name;
    }
}

TEST_F(WorldScene, EveryEnemyPostReachesThePlayerSpawnAndHasCoverNearby) {
    int posts = 0;
    for (const WorldPlace& post : places().places) {
        if (post.kind != "post") continue;
        ++posts;
        // The desert outpost is an area of its own behind a ridge: its levels start there.
        const Vec3 spawn = at(post.name.find("desert") != std::string::npos ? "desert_spawn" : "base_spawn");
        nav::NavPath path;
        ASSERT_TRUE(nav::calculate_path(post.position, spawn, path)) << post.name;
        EXPECT_EQ(path.status, nav::PathStatus::Complete) << post.name << ": no way to the player's spawn";
        ASSERT_FALSE(path.corners.empty());
        EXPECT_LT(flat_distance(path.corners.back(), spawn), 0.5f) << post.name;
        // Its cover points: near the post, and a solid piece between each and where the post looks.
        const Vec3 ahead = engine::Quat::euler({0, post.heading, 0}) * Vec3::forward();
        int covers = 0;
        for (const WorldPlace& cover : places().places) {
            if (cover.kind != "cover" || cover.of != post.name) continue;
            ++covers;
            EXPECT_LT(flat_distance(cover.position, post.position), 12.0f) << cover.name;
            physics::RaycastHit hit;
            EXPECT_TRUE(physics::raycast(cover.position + Vec3{0, 0.7f, 0}, ahead, 3.0f, hit, kSolid))
                << cover.name << ": nothing to hide behind";
        }
        EXPECT_GE(covers, 2) << post.name;
    }
    EXPECT_GE(posts, 11);
}

TEST_F(WorldScene, TheDesertOutpostHasItsPlacesAndAWayIntoTheFort) {
    for (const char* name : {"desert_spawn", "desert_squad", "desert_gate", "desert_fort", "desert_hamlet", "desert_oasis",
                             "post_desert_gate", "post_desert_fort", "post_desert_hamlet", "post_desert_oasis"})
        EXPECT_NE(places().find(name), nullptr) << name;
    // From the spawn through the gate into the yard, and out to the oasis and the hamlet.
    for (const char* goal : {"desert_fort", "desert_oasis", "desert_hamlet", "patrol_desert.2"}) {
        nav::NavPath path;
        ASSERT_TRUE(nav::calculate_path(at("desert_spawn"), at(goal), path)) << goal;
        EXPECT_EQ(path.status, nav::PathStatus::Complete) << goal;
    }
}

TEST_F(WorldScene, TheBusRouteIsClearForABus) {
    const std::vector<Vec3> lane = route("bus_route");
    ASSERT_GT(lane.size(), 10u);
    // A ball as wide as the bus, its bottom 0.9 m over the road: props, walls and a road
    // cut too steep through a crest all stop it.
    constexpr float kRadius = 1.3f;
    const Vec3 lift{0, 2.2f, 0};
    for (std::size_t i = 0; i + 1 < lane.size(); ++i) {
        const Vec3 from = lane[i] + lift, to = lane[i + 1] + lift;
        physics::RaycastHit hit;
        EXPECT_FALSE(physics::sphere_cast(from, kRadius, (to - from).normalized(), (to - from).length(), hit,
                                          kSolid | kGround))
            << "bus_route." << i << " -> " << i + 1 << ": blocked by "
            << (hit.object ? hit.object->name() : "?") << " at " << hit.point.x << ", " << hit.point.z;
    }
}

TEST_F(WorldScene, ASoldierWalksTheRoadFromTheGateToThePassOnTheGround) {
    // Up the bus route's points from the base gate, as the player's walker moves him.
    std::vector<Vec3> road = route("bus_route");
    ASSERT_GT(road.size(), 12u);
    std::reverse(road.begin(), road.end());
    road.resize(road.size() / 2); // the gate to past the checkpoint
    engine::SceneObject& soldier = loaded->world.object("soldier");
    soldier.transform().set_position(road.front() + Vec3{0, 0.05f, 0});
    auto* capsule = soldier.add_component<physics::CharacterController>();
    capsule->center = {0, 0.9f, 0};
    loaded->world.frame(1.0 / 30.0);
    for (std::size_t leg = 1; leg < road.size(); ++leg) {
        for (int i = 0; i < 300 && flat_distance(soldier.transform().position(), road[leg]) > 1.0f; ++i) {
            Vec3 ahead = road[leg] - soldier.transform().position();
            ahead.y = 0;
            capsule->move(ahead.normalized() * std::min(4.0f / 30.0f, ahead.length()) + Vec3{0, -0.3f, 0});
            loaded->world.frame(1.0 / 30.0);
        }
        const Vec3 feet = soldier.transform().position();
        ASSERT_LT(flat_distance(feet, road[leg]), 1.0f) << "stuck at " << feet.x << ", " << feet.z;
        physics::RaycastHit ground;
        ASSERT_TRUE(physics::raycast(feet + Vec3{0, 2, 0}, Vec3::down(), 5.0f, ground, kGround));
        EXPECT_NEAR(feet.y, ground.point.y, 0.15f) << "at " << feet.x << ", " << feet.z;
    }
    EXPECT_TRUE(capsule->is_grounded());
    soldier.destroy();
    loaded->world.frame(1.0 / 30.0);
}

TEST_F(WorldScene, NobodyLeavesTheMapOverItsEdges) {
    // From the middle of the map towards each edge, a body's height over the ground there.
    const Vec3 middle{0, 0, 195};
    const Vec3 ways[] = {Vec3::right(), Vec3::left(), Vec3::forward(), Vec3::back()};
    for (Vec3 way : ways) {
        physics::RaycastHit ground;
        const Vec3 near_edge = middle + way * (way.x != 0 ? 150.0f : 515.0f);
        ASSERT_TRUE(physics::raycast(near_edge + Vec3{0, 200, 0}, Vec3::down(), 400.0f, ground, kGround));
        physics::RaycastHit wall;
        ASSERT_TRUE(physics::raycast(ground.point + Vec3{0, 1, 0}, way, 50.0f, wall, kSolid)) << way.x << ", " << way.z;
        ASSERT_NE(wall.object, nullptr);
        EXPECT_EQ(wall.object->name().rfind("Edge", 0), 0u) << wall.object->name();
    }
}

TEST_F(WorldScene, DrawsAFewMergedMeshesAndItsStaticCollidersMakeNoContacts) {
    auto* merge = loaded->root->get_component<StaticMeshMerge>();
    ASSERT_NE(merge, nullptr);
    EXPECT_GT(merge->parts_merged, 2000);
    int drawn = 0;
    for (render::MeshRenderer* r : loaded->root->get_components_in_children<render::MeshRenderer>())
        if (r->active_and_enabled() && !r->object().destroy_pending()) ++drawn;
    EXPECT_LE(drawn, 150);
    EXPECT_GT(loaded->physics.static_collider_count(), 300);
    EXPECT_EQ(loaded->physics.contact_manifold_count(), 0);
}

} // namespace
