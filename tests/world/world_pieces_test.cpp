// The world's building blocks on small fixtures: the ground grid agrees with its own
// collider, every set piece kind builds, and the merge folds parts into few meshes without
// touching what else the objects hold.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine_fixture.h"
#include "models/ModelParts.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/render/mesh_renderer.h"
#include "world/GroundPatch.h"
#include "world/SetPiece.h"
#include "world/StaticMeshMerge.h"

namespace {

using engine::Vec3;

// Gives each test a fresh engine with physics running and a log to count messages in. The tests
// build one component inside a construction batch, set its fields before the batch closes, then
// inspect the colliders, renderers or messages that result. Where the result depends on a played
// frame, the test calls w.frame() before looking.
struct Pieces : ::testing::Test {
    enginetest::World w;
    // Must stay declared after w: it is built from w.engine, and members are destroyed in reverse
    // order, so it goes before the engine does.
    physics::PhysicsSystem physics{w.engine};
    engine::LogCapture log;

    GroundPatch& patch(const std::string& walkable = "") {
        engine::SceneObject& o = w.object("ground");
        o.transform().set_position({10, 1, 20});
        // Lives until the return, so every field below is set before the batch closes.
        engine::ConstructionBatch batch(w.engine);
        auto* g = o.add_component<GroundPatch>();
        g->cell = 4.0f;
        g->columns = 3;
        g->rows = 2;
        // One height per grid point, not per cell: (3 + 1) * (2 + 1) = 12, in rows of four along
        // x.
        g->heights = {0, 1, 3, 2, 0.5f, 2, 4, 1, 1, 0, 2, 5};
        g->walkable = walkable;
        return *g;
    }
};

TEST_F(Pieces, TheGroundsHeightIsWhereItsColliderIs) {
    GroundPatch& g = patch();
    w.frame();
    // The steps of 1.7 and 1.3 don't divide the 4 m cell, so samples fall at differing spots
    // inside the cells, not just on grid points.
    for (float x = 10.3f; x < 22.0f; x += 1.7f)
        for (float z = 20.2f; z < 28.0f; z += 1.3f) {
            physics::RaycastHit hit;
            ASSERT_TRUE(physics::raycast({x, 20, z}, Vec3::down(), 40.0f, hit)) << x << ", " << z;
            EXPECT_NEAR(g.height_at(x, z), hit.point.y, 1e-3f) << x << ", " << z;
        }
    // A grid point, and the patch's edge height outside it.
    EXPECT_FLOAT_EQ(g.height_at(14, 24), 1 + 2.0f);
    // (0, 0) lies before the patch's corner at (10, 20), so it takes that corner's height, 0, plus
    // the object's y of 1.
    EXPECT_FLOAT_EQ(g.height_at(0, 0), 1 + 0.0f);
    EXPECT_EQ(log.count_containing("GroundPatch"), 0);
}

TEST_F(Pieces, OnlyTheWalkableCellsAreMarkedForTheNavigationBake) {
    // One character per cell, 3 * 2 = 6; the three ones mark the walkable cells.
    patch("100011");
    w.frame();
    engine::SceneObject& ground = *w.engine.find("ground");
    auto* full = ground.get_component<physics::MeshCollider>();
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(full->navigation_static);
    // Six indices per cell, two triangles of three: 36 for the whole grid, against 18 for the
    // three walkable cells below.
    EXPECT_EQ(full->triangles.size(), 3u * 2 * 6);
    physics::MeshCollider* walk = nullptr;
    for (engine::Transform* c : ground.transform().children())
        if (auto* m = c->object().get_component<physics::MeshCollider>()) walk = m;
    ASSERT_NE(walk, nullptr);
    EXPECT_TRUE(walk->navigation_static);
    EXPECT_TRUE(walk->is_trigger);
    EXPECT_EQ(walk->triangles.size(), 3u * 6);
}

TEST_F(Pieces, ABrokenGridIsLoggedAndBuildsNothing) {
    engine::SceneObject& o = w.object("ground");
    {
        engine::ConstructionBatch batch(w.engine);
        auto* g = o.add_component<GroundPatch>();
        g->columns = 3;
        g->rows = 2;
        // Three heights where a 3 by 2 grid needs twelve.
        g->heights = {1, 2, 3};
    }
    w.frame();
    EXPECT_EQ(log.count_containing("GroundPatch on \"ground\": heights must hold"), 1);
    EXPECT_EQ(o.get_component<physics::MeshCollider>(), nullptr);
    EXPECT_EQ(o.transform().child_count(), 0);
}

TEST_F(Pieces, EveryKindBuildsPartsAndColliders) {
    for (const char* kind : SetPiece::kinds()) {
        engine::SceneObject& o = w.object(kind);
        {
            engine::ConstructionBatch batch(w.engine);
            o.add_component<SetPiece>()->kind = kind;
        }
        // No frame has run since the batch closed: the parts must already be there.
        EXPECT_GT(o.get_components_in_children<render::MeshRenderer>().size(), 0u) << kind;
        const auto colliders = o.get_components<physics::BoxCollider>();
        EXPECT_GT(colliders.size(), 0u) << kind;
        for (auto* c : colliders) EXPECT_GT(c->size.x * c->size.y * c->size.z, 0.0f) << kind;
    }
    // Checked before the unknown kind below adds its own message to the same log.
    EXPECT_EQ(log.count_containing("warning"), 0);
    engine::SceneObject& odd = w.object("odd");
    {
        engine::ConstructionBatch batch(w.engine);
        odd.add_component<SetPiece>()->kind = "castle";
    }
    EXPECT_EQ(log.count_containing("SetPiece on \"odd\": unknown kind \"castle\""), 1);
}

TEST_F(Pieces, TheMergeFoldsPartsByCellAndShaderAndKeepsWhatElseObjectsHold) {
    using model_parts::add_box;
    using model_parts::add_glow;
    engine::SceneObject& root = w.object("world");
    auto* merge = root.add_component<StaticMeshMerge>();
    merge->cell_size = 50.0f;
    // With 50 m cells, everything around x 5 to 7 shares one cell, while Far at x 80 falls in the
    // next.
    engine::SceneObject& near_group = model_parts::add_group(root, "Near", {5, 0, 5});
    add_box(near_group, "A", {0, 0, 0}, {1, 1, 1}, model_parts::rgb(0xFF0000));
    add_box(near_group, "B", {2, 0, 0}, {1, 2, 1}, model_parts::rgb(0x00FF00));
    add_glow(near_group, "Lamp", "sphere", {0, 3, 0}, {0.3f, 0.3f, 0.3f}, model_parts::rgb(0xFFFF00));
    engine::SceneObject& far_box = add_box(root, "Far", {80, 0, 5}, {1, 1, 1}, model_parts::rgb(0x0000FF));
    // A part that also holds a collider: its object stays, its own drawing stops.
    engine::SceneObject& solid = add_box(root, "Solid", {6, 0, 8}, {1, 1, 1}, model_parts::rgb(0xFF0000));
    solid.add_component<physics::BoxCollider>();
    // Taken before the frame because the plain references to the group and the far box dangle once
    // those objects are destroyed; a Ref then tests false.
    const engine::Ref<engine::SceneObject> near_ref = &near_group, far_ref = &far_box, solid_ref = &solid;
    w.frame(); // merges on its first frame; the emptied objects go at its end
    EXPECT_EQ(merge->parts_merged, 5);
    // A, B and Solid share the first, Lamp has the second, Far the third.
    EXPECT_EQ(merge->meshes_made, 3); // near lit, near unlit, far lit
    EXPECT_FALSE(near_ref);
    EXPECT_FALSE(far_ref);
    ASSERT_TRUE(solid_ref);
    EXPECT_FALSE(solid.get_component<render::MeshRenderer>()->enabled());
    int drawn = 0;
    bool red = false, green = false;
    for (render::MeshRenderer* r : root.get_components_in_children<render::MeshRenderer>()) {
        // Skips Solid's own renderer, which is still there but switched off.
        if (!r->enabled()) continue;
        ++drawn;
        for (const engine::Color& c : r->mesh()->colors()) {
            red = red || (c.r > 0.99f && c.g < 0.01f);
            // Only B is green, so this fails if its colour is lost; Lamp's yellow is high in both
            // channels and counts for neither.
            green = green || (c.g > 0.99f && c.r < 0.01f);
        }
    }
    EXPECT_EQ(drawn, 3);
    EXPECT_TRUE(red && green) << "part colours carried as vertex colours";
}

} // namespace
