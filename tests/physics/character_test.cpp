/*
 * Walks a character controller into slopes, steps and walls and drops it from a height. Walk sets
 * up the floor and the player, and its walk() plays the part of a player component: after each
 * frame it turns a direction and a fall speed into one move(). Gravity is therefore the caller's
 * work here, and the fall speed is carried over from one walk() to the next.
 */
#include "physics/physics_fixture.h"
#include "platform/physics/character_controller.h"

namespace {

using engine::Vec3;
using physicstest::PhysicsWorld;

// A player on the floor at the origin walking +z at 2 m/s into an obstacle starting 1 m ahead.
struct Walk : PhysicsWorld {
    physics::CharacterController* player = nullptr;
    float fall_speed = 0.0f;
    Walk() {
        floor(50);
        engine::SceneObject& o = object("player");
        o.transform().set_position({0, 0.9f, 0});
        player = o.add_component<physics::CharacterController>();
        frame();
    }
    // Frames of walking with gravity, as the player component will.
    void walk(float seconds, Vec3 direction = {0, 0, 1}) {
        // Adding 0.5 before the cast rounds to the nearest frame count, so a quotient just under a
        // whole number does not lose a frame.
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) {
            frame();
            const float dt = static_cast<float>(kFrame);
            // On the ground the speed is held at 1, not 0, so that every move still has a downward
            // part to meet the floor with. In the air it grows by 9.81 m/s each second.
            fall_speed = player->is_grounded() ? 1.0f : fall_speed + 9.81f * dt;
            player->move(direction * (2.0f * dt) + Vec3{0, -fall_speed * dt, 0});
        }
    }
    Vec3 feet() const { return player->transform().position() - Vec3{0, 0.9f, 0}; }
};

struct ObstacleCase {
    const char* label;
    float slope_degrees; // 0: a block
    float block_height;
    bool passes;     // ends beyond the obstacle's start
    float min_height; // of the feet at the end
};

TEST(PhysicsCharacter, SlopesAndSteps) {
    const ObstacleCase cases[] = {
        {"gentle slope", 30.0f, 0, true, 1.0f},
        {"steep slope", 60.0f, 0, false, -0.05f},
        {"low step", 0, 0.2f, true, 0.19f},
        {"high step", 0, 0.6f, false, -0.05f},
    };
    for (const ObstacleCase& c : cases) {
        SCOPED_TRACE(c.label);
        Walk w;
        if (c.slope_degrees > 0) {
            // A long slab tilted about x, its low edge at z = 1 on the floor.
            engine::SceneObject& ramp = w.box("ramp", {}, {4, 0.2f, 10});
            ramp.transform().set_rotation(engine::Quat::angle_axis(-c.slope_degrees, {1, 0, 0}));
            // Despite its name this points up the slope, from the low edge at z = 1. Five metres
            // along it is the middle of the 10 m slab, and 0.1 m back along its up axis puts the
            // top face, not the centre, at the edge.
            Vec3 down_slope = ramp.transform().forward();
            ramp.transform().set_position(Vec3{0, 0, 1} + down_slope * 5.0f -
                                          ramp.transform().up() * 0.1f);
        } else {
            w.box("block", {0, c.block_height / 2, 6}, {4, c.block_height, 10});
            w.engine.find("block")->transform().set_position({0, c.block_height / 2, 6});
        }
        w.walk(3.0f);
        const Vec3 feet = w.feet();
        EXPECT_EQ(feet.z > 1.5f, c.passes) << "z " << feet.z;
        EXPECT_GE(feet.y, c.min_height);
        if (!c.passes) {
            EXPECT_LT(feet.y, 0.1f);
        }
        EXPECT_TRUE(w.player->is_grounded());
    }
}

TEST(PhysicsCharacter, FallsLandsAndMeasuresTheFall) {
    Walk w;
    // Standing height is 0.9, so this is a drop of 4 m, the distance expected at the end. It takes
    // about 0.9 s: 0.3 s in the player is still falling, 2 s later it has landed.
    w.player->transform().set_position({0, 4.9f, 0});
    w.player->move({0, -0.01f, 0});
    EXPECT_FALSE(w.player->is_grounded());
    w.walk(0.3f, {});
    EXPECT_GT(w.player->falling_distance(), 0.1f);
    w.walk(2.0f, {});
    EXPECT_TRUE(w.player->is_grounded());
    EXPECT_NEAR(w.feet().y, 0.0f, 0.05f);
    EXPECT_NEAR(w.player->last_fall_distance(), 4.0f, 0.1f);
    EXPECT_FLOAT_EQ(w.player->falling_distance(), 0.0f);
}

TEST(PhysicsCharacter, WallsStopItAndItSlidesAlongThem) {
    Walk w;
    w.box("wall", {0, 1, 2}, {10, 2, 0.5f});
    w.walk(2.0f, Vec3{1, 0, 1}.normalized());
    const Vec3 feet = w.feet();
    EXPECT_LT(feet.z, 1.75f - 0.4f + 0.01f);
    // On the diagonal x equals z, so a player merely stopped by the wall would end with x below
    // 1.36.
    EXPECT_GT(feet.x, 1.5f); // slid along the wall
    EXPECT_TRUE(w.player->collision_flags() & physics::kCollidedSides);
    // Rays see the player.
    physics::RaycastHit hit;
    ASSERT_TRUE(w.physics.raycast(feet + Vec3{-5, 1, 0}, {1, 0, 0}, 10, hit));
    EXPECT_EQ(hit.collider, w.player);
}

} // namespace
