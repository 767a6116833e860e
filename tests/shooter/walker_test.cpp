// Stances and their capsules, jumping, falling and fall damage, swimming.

#include "shooter/range_fixture.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/shooter/water_zone.h"

namespace {

using engine::Vec3;
using rangetest::Range;
using shooter::Stance;

// The null case checks the stance a walker starts in. The others tap one button on a fresh Range,
// so each stance is entered from standing and none carries over.
TEST(ShooterWalker, StancesSetCapsuleAndEyeHeight) {
    struct Case {
        const char* press;
        Stance stance;
        float capsule;
        float eye;
    } cases[] = {
        {nullptr, Stance::Stand, 1.8f, 1.62f},
        {"Crouch", Stance::Crouch, 1.2f, 1.05f},
        {"Prone", Stance::Prone, 0.6f, 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.press ? c.press : "stand");
        Range r;
        r.start();
        if (c.press) r.tap(c.press);
        r.step(2);
        EXPECT_EQ(r.walker->stance, c.stance);
        EXPECT_FLOAT_EQ(r.walker->capsule_height, c.capsule);
        EXPECT_FLOAT_EQ(r.body->height, c.capsule);
        // The capsule's centre follows its height so that its foot stays at the object's origin:
        // crouched, 1.2 / 2 = 0.6 makes it span 0 to 1.2.
        EXPECT_FLOAT_EQ(r.body->center.y, c.capsule / 2);
        EXPECT_FLOAT_EQ(r.walker->eye_height_target, c.eye);
        EXPECT_EQ(r.walker->crouched, c.stance == Stance::Crouch);
        EXPECT_EQ(r.walker->prone, c.stance == Stance::Prone);
    }
}

TEST(ShooterWalker, ALowCeilingKeepsTheCrouchedPlayerDown) {
    Range r;
    r.start();
    r.tap("Crouch");
    r.step();
    // The roof is centred at 1.45 and 0.2 thick, so its underside is at 1.35: above the crouched
    // capsule (1.2) and below the standing one (1.8).
    r.box("Roof", {0, 1.45f, 0}, {4, 0.2f, 4}, 10);
    r.step(); // static colliders join at the next simulation step
    // This press asks to stand up; without headroom the stance must stay as it is.
    r.tap("Crouch");
    r.step();
    EXPECT_EQ(r.walker->stance, Stance::Crouch);
}

TEST(ShooterWalker, CrouchAndSprintSpeeds) {
    struct Case {
        const char* label;
        const char* stance_button;
        bool sprint;
        float speed;
    } cases[] = {{"walk", nullptr, false, 4.0f}, {"sprint", nullptr, true, 7.0f}, {"crouch", "Crouch", false, 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Range r;
        r.start();
        if (c.stance_button) r.tap(c.stance_button);
        if (c.sprint) r.hold("Sprint");
        r.axis("Vertical", 1.0f);
        // The first half second is a run-up and is not measured. After it, the distance covered in
        // exactly one second equals the speed in metres per second, so the two compare directly.
        r.seconds(0.5);
        const float z0 = r.player->transform().position().z;
        r.seconds(1);
        EXPECT_NEAR(r.player->transform().position().z - z0, c.speed, 0.15f);
        EXPECT_EQ(r.walker->sprinting, c.sprint);
        EXPECT_TRUE(r.walker->moving);
    }
}

TEST(ShooterWalker, JumpRisesAndLands) {
    Range r;
    r.start();
    r.seconds(0.5);
    r.tap("Jump");
    EXPECT_TRUE(r.walker->jumping);
    float top = 0.0f;
    // The height is sampled before each step to catch the peak. The loop must also outlast the
    // landing, about 2 * 5.5 / 18 = 0.61 s after take-off, because the checks below expect the
    // walker back on the ground.
    for (int i = 0; i < 128; ++i) {
        top = std::max(top, r.player->transform().position().y);
        r.step();
    }
    // v² / 2g with the defaults: 5.5² / 36 = 0.84 m.
    EXPECT_NEAR(top, 0.84f, 0.08f);
    EXPECT_FALSE(r.walker->jumping);
    EXPECT_TRUE(r.walker->grounded);
    // A drop of 0.84 m is far below the 4 m damage height, so landing costs nothing.
    EXPECT_FLOAT_EQ(r.controller->hit_points, 100.0f);
}

// Falls are measured while falling and hurt only beyond fall_damage_height (4 m).
TEST(ShooterWalker, FallDistanceAndFallDamage) {
    // 2.5 m stays under the damage height and must cost nothing; 7 m exceeds it by 3 m and must
    // cost 30 to 40 hit points.
    struct Case {
        float height;
        float min_damage, max_damage;
    } cases[] = {{2.5f, 0, 0}, {7.0f, 30, 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        Range r;
        // Centred at half its height, the ledge has its top at c.height. It reaches 1 m ahead of
        // the player, who then walks off it with the forward axis held.
        r.box("Ledge", {0, c.height / 2, 0}, {2, c.height, 2}, 10);
        r.player->transform().set_position({0, c.height + 0.05f, 0});
        r.start();
        r.axis("Vertical", 1.0f);
        float deepest = 0.0f;
        for (int i = 0; i < 200; ++i) {
            // The largest value seen is kept, so the check does not depend on what
            // falling_distance holds after the landing.
            deepest = std::max(deepest, r.walker->falling_distance);
            r.step();
        }
        EXPECT_NEAR(deepest, c.height, 0.35f);
        const float damage = 100.0f - r.controller->hit_points;
        EXPECT_GE(damage, c.min_damage);
        EXPECT_LE(damage, c.max_damage);
    }
}

TEST(ShooterWalker, SwimsInWaterAndTheViewGoesUnder) {
    Range r;
    engine::SceneObject& pool = r.object("Pool");
    // The zone is 2 m tall and centred at 1, so the water reaches from the floor to y = 2.
    pool.transform().set_position({0, 1.0f, 0});
    pool.add_component<shooter::WaterZone>()->size = {10, 2.0f, 10};
    r.start();
    r.step(2);
    EXPECT_TRUE(r.walker->swimming);
    EXPECT_FLOAT_EQ(r.walker->eye_height_target, r.walker->swim_eye);
    // Three seconds let the walker rise from the floor and settle with its feet near 0.85.
    r.seconds(3);
    // Floating with the chest at the surface (y = 2): the eyes are above it.
    EXPECT_NEAR(r.player->transform().position().y, 2.0f - 1.15f, 0.1f);
    EXPECT_FALSE(r.walker->view_underwater);
    r.tap("Crouch");
    r.step();
    EXPECT_EQ(r.walker->stance, Stance::Stand) << "no crouching in water";
}

TEST(ShooterWalker, LeanMovesTheLeanPointAndSwitchesItsCollider) {
    Range r;
    engine::SceneObject& point = r.object("LeanPoint");
    auto* collider = point.add_component<physics::SphereCollider>();
    // The collider starts disabled, so finding it enabled later shows that the lean did it.
    collider->set_enabled(false);
    r.walker->lean_point = &point;
    r.walker->lean_collider = collider;
    r.start();
    r.hold("Lean Right");
    r.seconds(0.5);
    // The amount has to arrive at exactly 1, and at 0 after release, not merely come close.
    EXPECT_FLOAT_EQ(r.walker->lean_amount, 1.0f);
    EXPECT_NEAR(point.transform().position().x, r.walker->lean_distance, 1e-3f);
    EXPECT_TRUE(collider->enabled());
    r.hold("Lean Right", false);
    r.seconds(0.5);
    EXPECT_FLOAT_EQ(r.walker->lean_amount, 0.0f);
    EXPECT_FALSE(collider->enabled());
}

} // namespace
