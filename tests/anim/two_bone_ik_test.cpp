// Two-bone IK on a shoulder-elbow-hand chain under a moved and turned body.

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/anim/two_bone_ik.h"

namespace {

using engine::Vec3;

// Solves an arm towards targets given as offsets from its shoulder, then reads the joints' world
// positions back. Each test, or each case in a loop, builds its own Arm, because the solver starts
// from the pose it finds. The two lengths set what can be reached: from 0.30 - 0.27 = 0.03 m to
// 0.30 + 0.27 = 0.57 m from the shoulder.
constexpr float kUpper = 0.30f, kLower = 0.27f;

// The transforms belong to the scene in world, so that member comes first and the references are
// good for as long as the Arm lives.
struct Arm {
    enginetest::World world;
    engine::Transform& body = world.object("body").transform();
    engine::Transform& shoulder = world.scene().create_object("shoulder", &body).transform();
    engine::Transform& elbow = world.scene().create_object("elbow", &shoulder).transform();
    engine::Transform& hand = world.scene().create_object("hand", &elbow).transform();

    Arm() {
        body.set_position({2.0f, 1.0f, -3.0f});
        // With the body turned, local and world axes differ, so a solver that mixed them up would
        // miss its targets. The turn is about the vertical axis, so the arm still hangs straight
        // down.
        body.set_euler_angles({0.0f, 90.0f, 0.0f});
        shoulder.set_local_position({0.2f, 0.45f, 0.0f});
        elbow.set_local_position({0.0f, -kUpper, 0.0f}); // hanging down
        hand.set_local_position({0.0f, -kLower, 0.0f});
    }
    Vec3 a() const { return shoulder.position(); }
    void solve(Vec3 target, Vec3 hint, float weight = 1.0f) {
        anim::solve_two_bone_ik(shoulder, elbow, hand, target, hint, weight);
    }
    // Solving may only turn the joints. This would catch a hand that was moved onto its target by
    // stretching a bone.
    void expect_lengths_kept() const {
        EXPECT_NEAR(engine::distance(shoulder.position(), elbow.position()), kUpper, 1e-4f);
        EXPECT_NEAR(engine::distance(elbow.position(), hand.position()), kLower, 1e-4f);
    }
};

TEST(TwoBoneIk, ReachableTargetsAreReachedWithinACentimetre) {
    // Their lengths run from about 0.11 to 0.41 m, all within reach. The last is the shortest and
    // folds the arm the most.
    const Vec3 offsets[] = {{0.3f, -0.2f, 0.2f}, {0.0f, -0.4f, 0.1f}, {0.2f, 0.1f, 0.3f},
                            {-0.1f, 0.3f, 0.05f}, {0.0f, -0.05f, 0.1f}};
    for (Vec3 offset : offsets) {
        Arm arm;
        Vec3 target = arm.a() + offset;
        arm.solve(target, arm.a() + Vec3{0.0f, 0.0f, -1.0f});
        EXPECT_LT(engine::distance(arm.hand.position(), target), 0.01f)
            << offset.x << " " << offset.y << " " << offset.z;
        arm.expect_lengths_kept();
    }
}

TEST(TwoBoneIk, UnreachableTargetStretchesTheArmStraightTowardsIt) {
    Arm arm;
    // About 1.6 m away, against a reach of 0.57 m.
    Vec3 target = arm.a() + Vec3{0.5f, 0.2f, 1.5f};
    arm.solve(target, arm.a() + Vec3{0.0f, -1.0f, 0.0f});
    Vec3 towards = (target - arm.a()).normalized();
    EXPECT_LT(engine::distance(arm.hand.position(), arm.a() + towards * (kUpper + kLower)), 0.001f);
    // The hand alone at full reach would nearly do, but the elbow has to lie on the same line,
    // 0.30 m along it, for the arm to be straight.
    EXPECT_LT(engine::distance(arm.elbow.position(), arm.a() + towards * kUpper), 0.001f);
    arm.expect_lengths_kept();
}

TEST(TwoBoneIk, HintDecidesWhichWayTheElbowBends) {
    for (float side : {1.0f, -1.0f}) {
        Arm arm;
        // A target straight below the shoulder: the chain has to bend, and either side fits.
        Vec3 target = arm.a() + Vec3{0.0f, -0.4f, 0.0f};
        Vec3 hint_dir = Vec3{1.0f, 0.0f, 0.0f} * side;
        arm.solve(target, arm.a() + hint_dir + Vec3{0.0f, -0.2f, 0.0f});
        EXPECT_LT(engine::distance(arm.hand.position(), target), 0.01f);
        // With the hand 0.4 m below the shoulder, the elbow sits (0.09 + 0.16 - 0.0729) / 0.8 =
        // 0.22 m down that line and about 0.20 m out from it, so 0.1 clearly tells the two sides
        // apart.
        EXPECT_GT(engine::dot(arm.elbow.position() - arm.a(), hint_dir), 0.1f) << side;
        arm.expect_lengths_kept();
    }
}

TEST(TwoBoneIk, WeightBlendsFromTheCurrentPose) {
    Arm arm;
    Vec3 start = arm.hand.position();
    Vec3 target = arm.a() + Vec3{0.3f, -0.1f, 0.2f};
    Vec3 hint = arm.a() + Vec3{0.0f, 0.0f, -1.0f};
    // Weight zero must leave the pose as it was. The half-weight solve after it relies on that, as
    // it is measured from the same start.
    arm.solve(target, hint, 0.0f);
    EXPECT_LT(engine::distance(arm.hand.position(), start), 1e-5f);
    arm.solve(target, hint, 0.5f);
    // The weight applies to where the hand goes: at 0.5 it lands midway on the straight line from
    // its start to the target.
    EXPECT_LT(engine::distance(arm.hand.position(), engine::lerp(start, target, 0.5f)), 0.01f);
    arm.expect_lengths_kept();
}

} // namespace
