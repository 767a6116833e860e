#include <fstream>

#include "nav/nav_fixture.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/nav/nav_queries.h"

namespace navtest {
namespace {

// A level as the game writes it: a marked floor, an unmarked crate and an agent, each
// with its fields in snake_case.
constexpr const char* kLevel = R"({ "objects": [
    { "id": "floor", "position": [0, -0.5, 0],
      "components": [ { "type": "BoxCollider",
                        "fields": { "size": [20, 1, 20], "navigation_static": true } } ] },
    { "id": "crate", "position": [5, 0.5, 5],
      "components": [ { "type": "BoxCollider", "fields": { "size": [1, 1, 1] } } ] },
    { "id": "guard", "position": [-4, 0, -4],
      "components": [ { "type": "NavAgent",
                        "fields": { "speed": 6, "acceleration": 60, "angular_speed": 360,
                                    "stopping_distance": 0.5, "radius": 0.4, "height": 1.8,
                                    "is_stopped": false, "update_rotation": false } } ] } ] })";

TEST_F(NavTest, SceneFromAFileIsBakedAndItsAgentsWalk) {
    std::filesystem::create_directories(dir.path() / "assets" / "scenes");
    std::ofstream(dir.path() / "assets" / "scenes" / "Yard.json") << kLevel;
    world.engine.set_build_scenes({"Yard"}, engine::scene_file_source(dir.path() / "assets"));
    ASSERT_TRUE(world.engine.load_scene_now("Yard"));
    frames(1);
    ASSERT_TRUE(nav_system.has_mesh());

    auto* guard = world.engine.find("guard")->get_component<nav::NavAgent>();
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->speed, 6.0f);
    EXPECT_EQ(guard->stopping_distance, 0.5f);
    EXPECT_FALSE(guard->update_rotation);
    ASSERT_TRUE(guard->is_on_navmesh());
    // The unmarked crate is not in the mesh: its top is not walkable ground.
    nav::NavHit hit;
    EXPECT_TRUE(nav::sample_position({5, 0, 5}, 0.5f, hit));

    ASSERT_TRUE(guard->set_destination({5, 0, 5}));
    frames(30 * 4);
    EXPECT_LT(flat_distance(guard->transform().position(), {5, 0, 5}), 0.7f);
    EXPECT_EQ(guard->transform().rotation(), engine::Quat::identity());
}

} // namespace
} // namespace navtest
