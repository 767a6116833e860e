/*
 * Asks the free navigation queries for a nearest point, a path and a ray against one small baked
 * scene. The fixture's constructor places ground and wall first and then runs one frame, which
 * bakes them, so a test body starts with a mesh ready. The last test uses no fixture and makes no
 * navigation system, and there the queries must return false.
 */
#include "nav/nav_fixture.h"
#include "platform/nav/nav_queries.h"

namespace navtest {
namespace {

using engine::Vec3;

struct QueryTest : NavTest {
    QueryTest() {
        ground(20);
        box({0, 1, 0}, {12, 2, 1}); // a wall across z = 0, x in -6..6
        frames(1);
    }
};

TEST_F(QueryTest, SamplePositionFindsTheNearestWalkablePoint) {
    nav::NavHit hit;
    EXPECT_TRUE(nav::sample_position({2, 1.5f, 4}, 2.0f, hit));
    EXPECT_NEAR(hit.position.y, 0.0f, 0.2f);
    EXPECT_NEAR(hit.position.x, 2.0f, 0.1f);
    EXPECT_NEAR(hit.distance, 1.5f, 0.2f);
    EXPECT_FALSE(nav::sample_position({2, 5, 4}, 2.0f, hit)); // too high above
    // hit still holds the success from above, so this also shows that a miss clears its flag.
    EXPECT_FALSE(hit.hit);
    EXPECT_FALSE(nav::sample_position({50, 0, 50}, 5.0f, hit));
}

TEST_F(QueryTest, CalculatePathGoesAroundTheWall) {
    nav::NavPath path;
    ASSERT_TRUE(nav::calculate_path({0, 0, -4}, {0, 0, 4}, path));
    EXPECT_EQ(path.status, nav::PathStatus::Complete);
    ASSERT_GE(path.corners.size(), 3u);
    float length = 0.0f;
    for (std::size_t i = 1; i < path.corners.size(); ++i) length += engine::distance(path.corners[i - 1], path.corners[i]);
    // Straight through would be 8 m. Round the wall's end at x = 6 it is at least 2 * sqrt(6 * 6 +
    // 3.5 * 3.5) + 1, about 14.9 m, so 13 tells the two apart.
    EXPECT_GT(length, 13.0f);
    EXPECT_LT(engine::distance(path.corners.back(), {0, 0, 4}), 0.25f);

    EXPECT_FALSE(nav::calculate_path({0, 0, -4}, {60, 0, 60}, path));
    EXPECT_EQ(path.status, nav::PathStatus::Invalid);
    EXPECT_TRUE(path.corners.empty());
}

TEST_F(QueryTest, RaycastStopsAtTheWallAndPassesBesideIt) {
    nav::NavHit hit;
    EXPECT_TRUE(nav::raycast({0, 0, -4}, {0, 0, 4}, hit));
    EXPECT_TRUE(hit.hit);
    EXPECT_LT(hit.position.z, -0.5f);
    EXPECT_GT(hit.position.z, -2.0f);
    EXPECT_LT(hit.normal.z, -0.5f); // facing back at the caster

    EXPECT_FALSE(nav::raycast({8, 0, -4}, {8, 0, 4}, hit));
    EXPECT_FALSE(hit.hit);
}

TEST(NavQueriesWithoutMesh, AnswerFalse) {
    nav::NavHit hit;
    nav::NavPath path;
    EXPECT_FALSE(nav::sample_position({0, 0, 0}, 10.0f, hit));
    EXPECT_FALSE(nav::calculate_path({0, 0, 0}, {1, 0, 1}, path));
    EXPECT_FALSE(nav::raycast({0, 0, 0}, {1, 0, 1}, hit));
}

} // namespace
} // namespace navtest
