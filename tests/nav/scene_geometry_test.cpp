/*
 * Bakes one piece of ground per case and checks that an agent standing on it finds the mesh. A
 * case supplies a function that dresses an empty object with a collider and a pose; the single
 * parameterised test runs it, adds the agent and lets one frame bake. The shapes put their
 * walkable top at y = 0, so the same checks hold for them.
 */
#include <functional>

#include "nav/nav_fixture.h"

namespace navtest {
namespace {

using engine::Vec3;

// Ground in the shapes and poses levels use; each must bake walkable around (3, 0, 3).
struct GroundCase {
    const char* name;
    std::function<void(engine::SceneObject&)> build;
};

class GroundShapes : public NavTest, public ::testing::WithParamInterface<GroundCase> {};

TEST_P(GroundShapes, BakeWalkableGround) {
    engine::SceneObject& ground = world.object("ground");
    GetParam().build(ground);
    // The agent exists before the bake, so it has to get onto the mesh within the same frame that
    // builds it.
    nav::NavAgent* a = agent({3, 0, 3});
    frames(1);
    ASSERT_TRUE(nav_system.has_mesh());
    EXPECT_TRUE(a->is_on_navmesh());
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.2f);
}

physics::BoxCollider* floor_box(engine::SceneObject& o) {
    auto* c = o.add_component<physics::BoxCollider>();
    c->navigation_static = true;
    return c;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroundShapes,
    ::testing::Values(
        GroundCase{"ScaledBox",
                   [](engine::SceneObject& o) {
                       o.transform().set_local_scale({20, 1, 20});
                       // The centre is in local space: with a y scale of 1 it stays half a metre
                       // down, while x and z are stretched by 20.
                       floor_box(o)->center = {0, -0.5f, 0};
                   }},
        // A mirrored transform turns the corners' order round; the faces must stay outward.
        GroundCase{"MirroredBox",
                   [](engine::SceneObject& o) {
                       o.transform().set_local_scale({-20, 1, 20});
                       floor_box(o)->center = {0, -0.5f, 0};
                   }},
        GroundCase{"RotatedBox",
                   [](engine::SceneObject& o) {
                       o.transform().set_position({0, -0.5f, 0});
                       o.transform().set_euler_angles({0, 30, 0});
                       // Turned by 30 degrees the box still covers the agent, which stands 4.2 m
                       // from the middle of a square reaching at least 10 m.
                       floor_box(o)->size = {20, 1, 20};
                   }},
        // A quad, clockwise seen from above: the front faces up.
        GroundCase{"MeshQuad",
                   [](engine::SceneObject& o) {
                       auto* m = o.add_component<physics::MeshCollider>();
                       m->navigation_static = true;
                       m->vertices = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
                       m->triangles = {0, 1, 2, 0, 2, 3};
                   }}),
    [](const auto& test) { return std::string(test.param.name); });

} // namespace
} // namespace navtest
