/*
 * Builds small scenes of box and mesh colliders and checks what rays, lines and swept spheres
 * report about them. Most tests start from Row, whose constructor places the colliders and runs a
 * frame before any query is made. The tests then vary layer mask, reach, buffer size or skipped
 * body and compare object names or hit fields. Expected distances follow from the box faces, which
 * lie 0.25 either side of each centre along x.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "physics/physics_fixture.h"
#include "platform/engine/log.h"
#include "platform/physics/raycast_hit.h"

namespace {

using engine::Vec3;
using physicstest::PhysicsWorld;

// Along +x from the origin: "a" (layer 0) at x=2, a trigger at x=3, "b" (layer 1) at x=4,
// and a body at x=6 whose child "c" (layer 2) is the only collider.
struct Row : PhysicsWorld {
    engine::SceneObject* body = nullptr;
    Row() {
        box("a", {2, 0, 0}, {0.5f, 1, 1}, 0);
        box("trigger", {3, 0, 0}, {0.5f, 1, 1}, 0).get_component<physics::BoxCollider>()->is_trigger = true;
        box("b", {4, 0, 0}, {0.5f, 1, 1}, 1);
        body = &object("body");
        body->transform().set_position({6, 0, 0});
        auto* rb = body->add_component<physics::Rigidbody>();
        // Without gravity the body stays on the x axis during the frame below, so rays along that
        // axis still meet its child.
        rb->use_gravity = false;
        // The position is local to the parent, so "c" ends up at x=6. It has no Rigidbody of its
        // own.
        box("c", {0, 0, 0}, {0.5f, 1, 1}, 2, body);
        frame();
    }
};

// Sorted so that comparisons don't depend on the order in which raycast_all fills its buffer.
std::vector<std::string> names(std::span<const physics::RaycastHit> hits) {
    std::vector<std::string> out;
    for (const auto& h : hits) out.push_back(h.object->name());
    std::sort(out.begin(), out.end());
    return out;
}

struct QueryCase {
    const char* label;
    std::uint32_t mask;
    float max_distance;
    std::string nearest; // "" for none
    std::vector<std::string> all; // sorted
};

TEST(PhysicsQueries, RaysHonourMasksDistancesAndSkipTriggers) {
    // Layer n is bit n of the mask, so ~1u drops layer 0 alone. The near face of "a" is at 2 -
    // 0.25 = 1.75, beyond a reach of 1.5. A reach of 3 passes the trigger's face at 2.75, yet the
    // trigger must not appear.
    const std::vector<QueryCase> cases = {
        {"everything", physics::kAllLayers, 100, "a", {"a", "b", "c"}},
        {"without layer 0", ~1u, 100, "b", {"b", "c"}},
        {"only the child's layer", 1u << 2, 100, "c", {"c"}},
        {"short ray", physics::kAllLayers, 3, "a", {"a"}},
        {"no layer", 0u, 100, "", {}},
        {"stops before the first", physics::kAllLayers, 1.5f, "", {}},
    };
    Row w;
    for (const QueryCase& c : cases) {
        SCOPED_TRACE(c.label);
        physics::RaycastHit hit;
        bool got = w.physics.raycast({0, 0, 0}, {1, 0, 0}, c.max_distance, hit, c.mask);
        // A miss is turned into an empty name, so hit is not read when nothing was found.
        EXPECT_EQ(got ? hit.object->name() : std::string(), c.nearest);
        std::array<physics::RaycastHit, 8> buffer;
        int n = w.physics.raycast_all({0, 0, 0}, {1, 0, 0}, c.max_distance, buffer, c.mask);
        EXPECT_EQ(names(std::span(buffer.data(), n)), c.all);
    }
}

TEST(PhysicsQueries, HitsDescribeTheColliderItsObjectAndBody) {
    Row w;
    std::array<physics::RaycastHit, 8> buffer;
    int n = w.physics.raycast_all({0, 0, 0}, {1, 0, 0}, 100, buffer);
    ASSERT_EQ(n, 3);
    for (const auto& h : std::span(buffer.data(), n)) {
        SCOPED_TRACE(h.object->name());
        EXPECT_EQ(&h.collider->object(), h.object);
        EXPECT_EQ(h.transform, &h.object->transform());
        // The ray meets the near face, half the 0.5 width before the centre: 1.75, 3.75 and 5.75.
        EXPECT_NEAR(h.point.x, h.object->transform().position().x - 0.25f, 0.01f);
        EXPECT_NEAR(h.distance, h.point.x, 0.01f);
        EXPECT_NEAR(h.normal.x, -1.0f, 0.01f);
        bool child = h.object->name() == "c";
        // A collider on a child reports the Rigidbody of its parent; "a" and "b" have none and
        // report null.
        EXPECT_EQ(h.rigidbody, child ? w.body->get_component<physics::Rigidbody>() : nullptr);
    }
}

TEST(PhysicsQueries, AFullBufferStopsTheQuery) {
    Row w;
    std::array<physics::RaycastHit, 2> buffer;
    // Three colliders are in reach, but the count returned is capped at the buffer's size, down to
    // zero for an empty span.
    EXPECT_EQ(w.physics.raycast_all({0, 0, 0}, {1, 0, 0}, 100, buffer), 2);
    EXPECT_EQ(w.physics.raycast_all({0, 0, 0}, {1, 0, 0}, 100, std::span(buffer.data(), 0)), 0);
}

TEST(PhysicsQueries, LineAndSphereCasts) {
    Row w;
    physics::RaycastHit hit;
    EXPECT_FALSE(w.physics.linecast({0, 0, 0}, {1.5f, 0, 0}, hit));
    ASSERT_TRUE(w.physics.linecast({5, 0, 0}, {0, 0, 0}, hit));
    EXPECT_EQ(hit.object->name(), "b");
    // Coming from x=5, the first face of "b" is at 4.25, hence 0.75.
    EXPECT_NEAR(hit.distance, 0.75f, 0.01f);

    // A ray passing 0.8 above the boxes misses; a sphere of radius 0.5 along it does not.
    EXPECT_FALSE(w.physics.raycast({0, 0.8f, 0}, {1, 0, 0}, 100, hit));
    // The sphere reaches down to 0.8 - 0.5 = 0.3, below the box tops at 0.5, so it touches the top
    // edge of "a".
    ASSERT_TRUE(w.physics.sphere_cast({0, 0.8f, 0}, 0.5f, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.object->name(), "a");
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
    EXPECT_FALSE(w.physics.sphere_cast({0, 0.8f, 0}, 0.5f, {1, 0, 0}, 100, hit, 0u));

    // A skipped body is passed through, and only that one: coming back from x = 8 the sphere
    // reaches "b" behind "body"'s child, and a cast that stops short of "b" finds nothing.
    const physics::Rigidbody* own = w.body->get_component<physics::Rigidbody>();
    ASSERT_TRUE(w.physics.sphere_cast({8, 0, 0}, 0.2f, {-1, 0, 0}, 100, hit, physics::kAllLayers));
    EXPECT_EQ(hit.object->name(), "c");
    ASSERT_TRUE(w.physics.sphere_cast({8, 0, 0}, 0.2f, {-1, 0, 0}, 100, hit, physics::kAllLayers, own));
    EXPECT_EQ(hit.object->name(), "b");
    // The sphere would touch "b" after 8 - 4.25 - 0.2 = 3.55, just over the 3.5 allowed.
    EXPECT_FALSE(physics::sphere_cast({8, 0, 0}, 0.2f, {-1, 0, 0}, 3.5f, hit, physics::kAllLayers, own));
}

TEST(PhysicsQueries, DisabledCollidersAreNotHitAndFreeFunctionsUseTheCurrentWorld) {
    Row w;
    physics::RaycastHit hit;
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.object->name(), "a");
    w.engine.find("a")->set_active(false);
    // No frame runs in between: deactivating an object must affect the very next query.
    ASSERT_TRUE(physics::raycast({0, 0, 0}, {1, 0, 0}, 100, hit));
    EXPECT_EQ(hit.object->name(), "b");
}

} // namespace

namespace {

TEST(PhysicsQueries, TriangleMeshesAreScaledByTheirTransform) {
    physicstest::PhysicsWorld w;
    engine::SceneObject& ground = w.object("terrain");
    ground.transform().set_position({0, 1, 0});
    ground.transform().set_local_scale({2, 1, 2});
    auto* mesh = ground.add_component<physics::MeshCollider>();
    mesh->vertices = {{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
    mesh->triangles = {0, 2, 1, 0, 3, 2};
    engine::SceneObject& broken = w.object("broken");
    broken.add_component<physics::MeshCollider>()->triangles = {0, 1, 2}; // no vertices
    // Must exist before the frame, during which the message about the broken mesh is logged.
    engine::LogCapture log;
    w.frame();
    EXPECT_EQ(log.count_containing("\"broken\" has no valid triangles"), 1);
    physics::RaycastHit hit;
    // Scaling stretches the square from ±1 to ±2, so x=1.5 hits only if the scale is applied, and
    // x=2.5 below still misses.
    ASSERT_TRUE(w.physics.raycast({1.5f, 5, 1.5f}, {0, -1, 0}, 10, hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(hit.normal.y), 1.0f, 1e-3f);
    EXPECT_EQ(hit.collider, mesh);
    EXPECT_FALSE(w.physics.raycast({2.5f, 5, 1.5f}, {0, -1, 0}, 10, hit));
}

} // namespace
