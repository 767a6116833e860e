// Static colliders that overlap (a world's walls, props and ground mesh) are never worked
// on by the narrow phase; a moving body among them still is.
#include "physics/physics_fixture.h"

namespace physicstest {
namespace {

struct StaticPairs : ::testing::Test {
    PhysicsWorld w;
    StaticPairs() {
        // A ground mesh and a row of boxes sunk into it and into each other.
        engine::SceneObject& ground = w.object("ground");
        auto* mesh = ground.add_component<physics::MeshCollider>();
        mesh->vertices = {{-20, 0, -20}, {-20, 0, 20}, {20, 0, -20}, {20, 0, 20}};
        mesh->triangles = {0, 1, 2, 2, 1, 3};
        for (int i = 0; i < 12; ++i)
            w.box("wall" + std::to_string(i), {static_cast<float>(i) * 1.5f - 9.0f, 0.5f, 0}, {2, 2, 1}, 10);
    }
};

TEST_F(StaticPairs, OverlappingStaticCollidersMakeNoContacts) {
    w.run(0.5);
    EXPECT_EQ(w.physics.static_collider_count(), 13);
    EXPECT_EQ(w.physics.contact_manifold_count(), 0);
}

TEST_F(StaticPairs, ABodyAmongThemStillCollidesAndRests) {
    engine::SceneObject& crate = w.box("crate", {0.75f, 3.0f, 0}, {0.5f, 0.5f, 0.5f});
    crate.add_component<physics::Rigidbody>();
    engine::SceneObject& kinematic = w.box("lift", {5, 2.0f, 3}, {1, 1, 1});
    kinematic.add_component<physics::Rigidbody>()->is_kinematic = true;
    w.run(2.0);
    // The crate lands on the walls' tops (y = 1.5) and stays there.
    EXPECT_NEAR(crate.transform().position().y, 1.75f, 0.05f);
    EXPECT_GE(w.physics.contact_manifold_count(), 1);
}

} // namespace
} // namespace physicstest
