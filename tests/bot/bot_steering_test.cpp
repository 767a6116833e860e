// The bot's walking and turning on their own: with no navigation mesh it heads straight for
// its stand and knows when it is there; its view turns at a bounded rate and settles on
// the mark without overshooting; a vehicle's path keeps clear of posts and walls.

#include <cmath>

#include <gtest/gtest.h>

#include "bot/BotAim.h"
#include "bot/BotPilot.h"
#include "physics/physics_fixture.h"
#include "platform/shooter/layers.h"

namespace {

using engine::Vec3;

TEST(BotSteering, WithoutAMeshThePilotHeadsStraightThereAndArrives) {
    bot::BotPilot pilot;
    EXPECT_FALSE(pilot.go_to({0, 0, 0}, {10, 0, 10})) << "no mesh: nothing planned over one";
    Vec3 feet{0, 0, 0};
    bot::Steering s = pilot.steer(feet, 0.0f, 0.02f);
    EXPECT_NEAR(s.yaw, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(s.forward, 0.3f) << "45 degrees aside: it turns while it creeps on";
    s = pilot.steer(feet, 45.0f, 0.02f);
    EXPECT_FLOAT_EQ(s.forward, 1.0f);
    EXPECT_TRUE(s.sprint) << "14 m to go";
    for (int i = 0; i < 2000 && !s.arrived; ++i) {
        feet = feet + Vec3{std::sin(s.yaw * engine::kDeg2Rad), 0, std::cos(s.yaw * engine::kDeg2Rad)} * (0.08f * s.forward);
        s = pilot.steer(feet, s.yaw, 0.02f);
    }
    EXPECT_TRUE(s.arrived);
    EXPECT_LT(Vec3(feet - Vec3{10, 0, 10}).length(), pilot.arrive_radius + 0.1f);
    EXPECT_EQ(pilot.stuck_count(), 0);
}

TEST(BotSteering, ThePilotHopsWhenItMakesNoHeadway) {
    bot::BotPilot pilot;
    pilot.go_to({0, 0, 0}, {0, 0, 10});
    bool jumped = false;
    for (int i = 0; i < 100; ++i) jumped = pilot.steer({0, 0, 0}, 0.0f, 0.02f).jump || jumped;
    EXPECT_TRUE(jumped) << "two seconds against a wall";
    EXPECT_EQ(pilot.stuck_count(), 1);
}

TEST(BotSteering, TheViewTurnsAtABoundedRateAndSettles) {
    struct Case {
        float yaw, pitch, want_yaw, want_pitch;
    } cases[] = {{0, 0, 170, 10}, {170, 0, -170, 0}, {10, -5, 12, -4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.want_yaw);
        float yaw = c.yaw, pitch = c.pitch;
        const float per_unit = 2.0f, max_step = 6.0f;
        bot::LookCommand cmd;
        for (int frame = 0; frame < 200; ++frame) {
            cmd = bot::turn_towards(yaw, pitch, c.want_yaw, c.want_pitch, per_unit, max_step);
            const float step = std::sqrt(cmd.x * cmd.x + cmd.y * cmd.y) * per_unit;
            ASSERT_LE(step, max_step + 1e-3f);
            yaw = bot::wrap_degrees(yaw + cmd.x * per_unit);
            pitch += cmd.y * per_unit;
        }
        EXPECT_NEAR(bot::wrap_degrees(yaw - c.want_yaw), 0.0f, 0.01f);
        EXPECT_NEAR(pitch, c.want_pitch, 0.01f);
        EXPECT_LT(cmd.off_degrees, 0.05f);
    }
}

} // namespace

namespace {

// A bus-wide path past a post: the soldier's straight path runs a hand's breadth from it;
// widened, the points beside the post keep the vehicle's half width from it, the points far
// from anything stay where they were, and a gap narrower than the vehicle is driven
// through its middle.
TEST(BotSteering, AVehiclesPathKeepsItsHalfWidthFromPostsAndTakesTheMiddleOfAGap) {
    physicstest::PhysicsWorld w;
    w.box("post", {0.6f, 0.5f, 20.0f}, {0.4f, 1.0f, 0.4f}, shooter::layers::kWorld);  // right of the way
    w.box("wallL", {-1.6f, 0.5f, 40.0f}, {0.4f, 1.0f, 3.0f}, shooter::layers::kWorld); // a 3 m gap at z 40
    w.box("wallR", {1.6f, 0.5f, 40.0f}, {0.4f, 1.0f, 3.0f}, shooter::layers::kWorld);
    w.frame();
    bot::BotPilot pilot;
    pilot.go_to({0, 0, 0}, {0, 0, 60});
    pilot.widen(2.0f, 2.0f, 0.8f, 1u << shooter::layers::kWorld);

    // Follow the widened path and note where it runs at the post, the gap and in between.
    Vec3 feet{0, 0, 0};
    float at_post = 0.0f, in_gap = 99.0f, open_road = 99.0f;
    bot::Steering s = pilot.steer(feet, 0.0f, 0.02f);
    for (int i = 0; i < 5000 && !s.arrived; ++i) {
        feet = feet + Vec3{std::sin(s.yaw * engine::kDeg2Rad), 0, std::cos(s.yaw * engine::kDeg2Rad)} * 0.05f;
        if (std::fabs(feet.z - 20.0f) < 0.2f) at_post = feet.x;
        if (std::fabs(feet.z - 40.0f) < 0.2f) in_gap = feet.x;
        if (std::fabs(feet.z - 30.0f) < 0.2f) open_road = feet.x;
        s = pilot.steer(feet, s.yaw, 0.02f);
    }
    EXPECT_TRUE(s.arrived);
    EXPECT_LT(at_post, 0.4f - 2.0f + 0.5f) << "half a vehicle's width clear of the post's left face";
    EXPECT_NEAR(in_gap, 0.0f, 0.3f) << "the gap's middle";
    EXPECT_NEAR(open_road, 0.0f, 0.3f) << "nothing near: the path stays";
}

} // namespace
