/*
 * Lets agents walk over baked meshes and checks where they end up, what they report on the way and
 * when they count as attached. Tests place ground, obstacles and agents, then run a frame, which
 * bakes the mesh and attaches the agents within its reach. Destinations are given through
 * set_destination and followed as further frames run. Arrival is checked with tolerances, and
 * tests that must catch something on the way sample the position frame by frame.
 */
#include <cmath>

#include "nav/nav_fixture.h"
#include "platform/engine/log.h"

namespace navtest {
namespace {

using engine::Vec3;

// A wall across the way from (0, 0, -6) to (0, 0, 6): 12 m wide, 1 m thick.
struct WallCourse : NavTest {
    // Half sizes, since the wall is centred on the origin: it covers x from -6 to 6 and z from
    // -0.5 to 0.5, and its box takes twice these values.
    static constexpr float kHalfWidth = 6.0f, kHalfThickness = 0.5f;
    WallCourse() {
        ground();
        box({0, 1, 0}, {2 * kHalfWidth, 2, 2 * kHalfThickness});
    }
    // With most of the agent's radius around the wall: its body would be in it.
    static bool inside_wall(Vec3 p) {
        // Widens the wall to |x| < 6.4 and |z| < 0.9. A centre at (6.2, 0, 0.7) is outside the
        // wall itself but counts as inside, because the body would cut the corner.
        constexpr float kBody = 0.4f;
        return std::fabs(p.x) < kHalfWidth + kBody && std::fabs(p.z) < kHalfThickness + kBody;
    }
};

TEST_F(WallCourse, AgentWalksAroundTheWallToItsDestination) {
    nav::NavAgent* a = agent({0, 0, -6});
    frames(1);
    ASSERT_TRUE(nav_system.has_mesh());
    ASSERT_TRUE(a->is_on_navmesh());
    EXPECT_NEAR(a->transform().position().y, 0.0f, 0.2f);

    ASSERT_TRUE(a->set_destination({0, 0, 6}));
    // The path is worked out in a later frame; until then the remaining distance is unknown and
    // reported as infinite.
    EXPECT_TRUE(a->path_pending());
    EXPECT_TRUE(std::isinf(a->remaining_distance()));
    frames(1);
    EXPECT_FALSE(a->path_pending());
    // The shortest way past a corner of the wall is about 8.1 + 1 + 8.1 = 17.3 m, so the 15 m
    // bound below tells a detour from the straight line with room to spare.
    EXPECT_TRUE(a->has_path());
    // Around the wall's end, not through it: longer than the 12 m straight line.
    EXPECT_GT(a->remaining_distance(), 15.0f);

    float widest = 0.0f;
    bool entered = false;
    for (int i = 0; i < 30 * 20; ++i) {
        frames(1);
        Vec3 p = a->transform().position();
        widest = std::fmax(widest, std::fabs(p.x));
        // Once true it stays true, so a single frame inside the wall fails the test even if the
        // agent comes out again.
        entered = entered || inside_wall(p);
    }
    Vec3 end = a->transform().position();
    EXPECT_FALSE(entered);
    // Passing x = 6 proves that it went round an end of the wall.
    EXPECT_GT(widest, kHalfWidth);
    EXPECT_LT(engine::distance(end, {0, 0, 6}), 0.3f);
    EXPECT_LT(a->remaining_distance(), 0.3f);
    EXPECT_LT(a->velocity().length(), 0.1f);
    // It turned to face its travel, at least roughly towards +z at the end of the walk.
    EXPECT_GT(engine::dot(a->transform().forward(), Vec3::forward()), -0.5f);
}

TEST_F(WallCourse, StoppedAgentHoldsItsPlaceAndWalksOnWhenReleased) {
    // x = -10 lies well clear of the wall's end at -6, so the way is a straight 20 m.
    nav::NavAgent* a = agent({-10, 0, -10});
    // Slow enough that the agent is still far from its goal when it is stopped.
    a->speed = 2.0f;
    frames(1);
    ASSERT_TRUE(a->set_destination({-10, 0, 10}));
    frames(30);
    a->is_stopped = true;
    frames(30); // braking
    // Taken after the braking frames, so the slide to a halt does not count as movement.
    Vec3 held = a->transform().position();
    frames(30);
    EXPECT_LT(engine::distance(held, a->transform().position()), 0.01f);
    // Stopping keeps the path, which is why releasing the agent needs no new destination.
    EXPECT_TRUE(a->has_path());
    a->is_stopped = false;
    frames(30 * 15);
    EXPECT_LT(engine::distance(a->transform().position(), {-10, 0, 10}), 0.3f);
}

TEST_F(WallCourse, StoppingDistanceEndsTheWalkShort) {
    nav::NavAgent* a = agent({-10, 0, -10});
    a->stopping_distance = 3.0f;
    frames(1);
    ASSERT_TRUE(a->set_destination({-10, 0, 10}));
    frames(30 * 15);
    float left = engine::distance(a->transform().position(), {-10, 0, 10});
    // The window around 3 m leaves room for braking a little early or late.
    EXPECT_GT(left, 2.0f);
    EXPECT_LT(left, 3.5f);
}

struct OffMeshCase {
    const char* name;
    Vec3 at;
    bool with_ground;
    bool ground_marked;
};

// Derives from NavTest directly, so the scene has no ground until the case adds it.
class AgentOffMesh : public NavTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(AgentOffMesh, ReportsItIsNotOnTheMesh) {
    const OffMeshCase& c = GetParam();
    // The top of the box is at y = 0 and it reaches 15 m from the origin each way, far short of
    // the agent at (200, 0, 200).
    if (c.with_ground) box({0, -0.5f, 0}, {30, 1, 30}, c.ground_marked);
    nav::NavAgent* a = agent(c.at);
    frames(2);
    EXPECT_FALSE(a->is_on_navmesh());
    EXPECT_FALSE(a->set_destination({0, 0, 0}));
    EXPECT_FALSE(a->has_path());
    frames(10);
    // Compared exactly, with no tolerance: an agent without a mesh must not be shifted at all.
    EXPECT_EQ(a->transform().position(), c.at); // nothing moves it
}

// The first two cases have marked ground but start out of its reach, to the side and above. The
// other two give the bake no marked ground to work with.
INSTANTIATE_TEST_SUITE_P(
    Cases, AgentOffMesh,
    ::testing::Values(OffMeshCase{"FarAway", {200, 0, 200}, true, true},
                      OffMeshCase{"HighAbove", {0, 30, 0}, true, true},
                      OffMeshCase{"NoColliders", {0, 0, 0}, false, false},
                      OffMeshCase{"GroundNotMarked", {0, 0, 0}, true, false}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(NavTest, DisabledThenEnabledAgentReattachesWhereItNowIs) {
    ground();
    nav::NavAgent* a = agent({0, 0, 0});
    frames(1);
    ASSERT_TRUE(a->is_on_navmesh());
    ASSERT_TRUE(a->set_destination({10, 0, 0}));
    frames(10);

    a->set_enabled(false);
    EXPECT_FALSE(a->is_on_navmesh());
    // Moved while detached, so that re-enabling must take the new position and not return to the
    // old one.
    a->transform().set_position({-8, 0, 5});
    a->set_enabled(true);
    // Holds at once, without a frame in between, because the mesh already exists.
    EXPECT_TRUE(a->is_on_navmesh());
    EXPECT_FALSE(a->has_path()); // the old order went with the old attachment
    frames(10);
    EXPECT_LT(flat_distance(a->transform().position(), {-8, 0, 5}), 0.05f);

    // Re-enabled far away it stays off; warp brings it back.
    a->set_enabled(false);
    a->transform().set_position({100, 0, 100});
    a->set_enabled(true);
    EXPECT_FALSE(a->is_on_navmesh());
    EXPECT_TRUE(a->warp({3, 0, 3}));
    EXPECT_TRUE(a->is_on_navmesh());
    EXPECT_LT(flat_distance(a->transform().position(), {3, 0, 3}), 0.05f);

    // The same through the object's activation.
    a->object().set_active(false);
    EXPECT_FALSE(a->is_on_navmesh());
    a->object().set_active(true);
    EXPECT_TRUE(a->is_on_navmesh());
}

TEST_F(NavTest, AgentsEnabledBeforeTheBakeAttachWhenTheMeshArrives) {
    ground();
    nav::NavAgent* a = agent({2, 0, 2});
    EXPECT_FALSE(a->is_on_navmesh());
    // Returns false as there is no mesh yet, but the destination is not lost: the agent walks to
    // it below without being told again.
    EXPECT_FALSE(a->set_destination({-5, 0, -5})); // kept and given on attaching
    frames(1);
    EXPECT_TRUE(a->is_on_navmesh());
    // Either state will do after one frame: the path may still be in the works or already found.
    EXPECT_TRUE(a->path_pending() || a->has_path());
    frames(30 * 6);
    EXPECT_LT(engine::distance(a->transform().position(), {-5, 0, -5}), 0.3f);
}

TEST_F(NavTest, ManyAgentsShareTheCrowdWithoutOverlapping) {
    ground();
    std::vector<nav::NavAgent*> agents;
    // Starts 2 m apart, at x = -6, -4 and so on up to 4.
    for (int i = 0; i < 6; ++i) agents.push_back(agent({-6.0f + 2.0f * static_cast<float>(i), 0, -8}));
    frames(1);
    for (auto* a : agents) ASSERT_TRUE(a->set_destination({0, 0, 8}));
    frames(30 * 10);
    for (std::size_t i = 0; i < agents.size(); ++i) {
        Vec3 p = agents[i]->transform().position();
        // Six bodies cannot share one goal point, so being within 4 m counts as arrived.
        EXPECT_LT(engine::distance(p, {0, 0, 8}), 4.0f) << i;
        // Starting at i + 1 compares each pair once, 15 in all for six agents.
        for (std::size_t j = i + 1; j < agents.size(); ++j)
            EXPECT_GT(engine::distance(p, agents[j]->transform().position()), 0.6f) << i << "," << j;
    }
}

} // namespace
} // namespace navtest
