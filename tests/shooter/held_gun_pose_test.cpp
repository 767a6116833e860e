// The soldier seen from outside holds his gun: hands on the grip and the fore-end in every
// stance, a fore-end out of reach slides the hand back along it, the stances follow aim,
// shots and sprint, and the pose is for the bodies that ask for it.

#include <cmath>
#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "models/RiggedSoldier.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/held_gun_pose.h"

namespace {

using anim::HumanBone;
using engine::Vec3;
using shooter::HeldGunPose;

float distance_to_segment(Vec3 p, Vec3 a, Vec3 b) {
    const Vec3 ab = b - a;
    const float t = engine::clamp01(engine::dot(p - a, ab) / std::max(1e-9f, ab.sqr_length()));
    return engine::distance(p, a + ab * t);
}

engine::SceneObject* child_named(engine::SceneObject& root, const char* name) {
    for (engine::Transform* t : root.transform().children()) {
        if (t->object().name() == name) return &t->object();
        if (engine::SceneObject* found = child_named(t->object(), name)) return found;
    }
    return nullptr;
}

// The game's assets, so the soldier's animator plays its real motions under the pose.
struct GameAssets {
    std::filesystem::path saved = engine::asset_root();
    GameAssets() { engine::set_asset_root(IRONCONVOY_TEST_ASSET_DIR); }
    ~GameAssets() { engine::set_asset_root(saved); }
};

struct HeldGun : ::testing::Test {
    static constexpr int kRangerAr = 4; // slot of the shop's assault rifle
    GameAssets assets;
    enginetest::World world;
    anim::AnimationSystem animation{world.engine};
    engine::SceneObject& soldier = world.object("Soldier");
    RiggedSoldier* model = nullptr;
    HeldGunPose* pose = nullptr;
    anim::HumanoidRig* rig = nullptr;
    engine::SceneObject* gun = nullptr;

    HeldGun() {
        world.engine.add_system(&animation);
        soldier.transform().set_position({2, 0, 3});
        soldier.transform().set_rotation(engine::Quat::angle_axis(30.0f, Vec3::up()));
        {
            engine::ConstructionBatch batch(world.engine);
            model = soldier.add_component<RiggedSoldier>();
            model->hold_gun_pose = true;
        }
        pose = soldier.get_component_in_children<HeldGunPose>(true);
        rig = soldier.get_component_in_children<anim::HumanoidRig>(true);
        if (pose && pose->gun_anchor) {
            gun = &pose->gun_anchor->transform().child(kRangerAr)->object();
            gun->set_active(true);
        }
    }
    ~HeldGun() override { world.engine.remove_system(&animation); }

    void settle(int frames = 30) { world.frames(frames, 1.0 / 30.0); }
    Vec3 at(HumanBone b) const { return rig->bone(b)->position(); }
    Vec3 marker(const char* name) const { return child_named(*gun, name)->transform().position(); }
    Vec3 muzzle_direction() const { return gun->transform().forward(); }
    Vec3 body_forward() const { return soldier.transform().forward(); }
};

TEST_F(HeldGun, BothHandsHoldTheGunInEveryStance) {
    ASSERT_TRUE(pose && rig && gun);
    struct Case {
        const char* label;
        bool aiming, sprinting;
        int stance;
    } cases[] = {{"at the ready", false, false, HeldGunPose::kReady},
                 {"shouldered", true, false, HeldGunPose::kAim},
                 {"sprinting", false, true, HeldGunPose::kSprint}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        pose->aiming = c.aiming;
        pose->sprinting = c.sprinting;
        settle();
        EXPECT_EQ(pose->stance, c.stance);
        EXPECT_LT(engine::distance(at(HumanBone::HandR), marker("HoldGrip")), 0.015f);
        EXPECT_LT(engine::distance(at(HumanBone::HandL), marker("HoldForeEnd")), 0.015f);
    }
}

// The left arm cannot get to the front of a long fore-end: the hand takes hold further back
// on it instead of stopping in the air at the end of the straightened arm.
TEST_F(HeldGun, AForeEndOutOfReachSlidesTheHandBackAlongIt) {
    ASSERT_TRUE(pose && rig && gun);
    pose->aiming = true;
    engine::SceneObject* front = child_named(*gun, "HoldForeEnd");
    front->transform().set_local_position(front->transform().local_position() + Vec3{0, 0, 0.9f});
    settle();
    const Vec3 hand = at(HumanBone::HandL);
    const Vec3 far_end = marker("HoldForeEnd"), back = marker("HoldForeEndBack");
    const float arm = engine::distance(at(HumanBone::UpperArmL), at(HumanBone::LowerArmL)) +
                      engine::distance(at(HumanBone::LowerArmL), hand);
    ASSERT_GT(engine::distance(at(HumanBone::UpperArmL), far_end), arm) << "the case needs a fore-end out of reach";
    EXPECT_LT(distance_to_segment(hand, back, far_end), 0.015f) << "the hand is on the fore-end";
    EXPECT_GT(engine::distance(hand, far_end), 0.2f) << "and slid back from its front";
}

TEST(HeldGunHold, ForeEndHoldPoint) {
    const Vec3 shoulder{0, 0, 0};
    struct Case {
        const char* label;
        float reach;
        Vec3 front, back, expected;
    } cases[] = {
        {"front within reach", 1.0f, {0, 0, 0.6f}, {0, 0, 0.2f}, {0, 0, 0.6f}},
        {"slides back to the reach", 0.5f, {0.3f, 0, 0.9f}, {0.3f, 0, 0.1f}, {0.3f, 0, 0.4f}},
        {"nothing within reach: the nearest point", 0.1f, {0.3f, 0, 0.9f}, {0.3f, 0, 0.1f}, {0.3f, 0, 0.1f}},
        {"a point for a fore-end", 0.1f, {0.3f, 0, 0.2f}, {0.3f, 0, 0.2f}, {0.3f, 0, 0.2f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const Vec3 got = HeldGunPose::fore_end_hold(shoulder, c.reach, c.front, c.back);
        EXPECT_NEAR(engine::distance(got, c.expected), 0.0f, 1e-4f);
    }
}

TEST_F(HeldGun, StancesFollowTheAimShotsAndSprint) {
    ASSERT_TRUE(pose && rig && gun);
    // Shouldered: the muzzle follows the aim's pitch and the chest turns into it.
    pose->aiming = true;
    pose->aim_pitch = 25.0f;
    settle();
    const Vec3 muzzle = muzzle_direction();
    EXPECT_NEAR(std::asin(muzzle.y) * engine::kRad2Deg, 25.0f, 1.5f);
    EXPECT_GT(engine::dot(engine::project_on_plane(muzzle, Vec3::up()).normalized(), body_forward()), 0.99f);
    const Vec3 chest_right = rig->bone(HumanBone::Chest)->right();
    const Vec3 body_right = soldier.transform().right();
    EXPECT_NEAR(std::acos(engine::clamp(engine::dot(chest_right, body_right), -1.0f, 1.0f)) * engine::kRad2Deg, 20.0f, 2.0f);
    EXPECT_LT(engine::dot(chest_right, body_forward()), 0.0f) << "the right shoulder goes back";

    // A shot from the ready shoulders the gun for 0.6 s.
    pose->aiming = false;
    pose->aim_pitch = 0.0f;
    settle();
    EXPECT_EQ(pose->stance, HeldGunPose::kReady);
    EXPECT_LT(muzzle_direction().y, -0.2f) << "the muzzle is low at the ready";
    pose->last_shot_time = static_cast<float>(world.engine.time().time());
    world.frames(15, 1.0 / 30.0);
    EXPECT_EQ(pose->stance, HeldGunPose::kAim) << "0.5 s after the shot";
    world.frames(6, 1.0 / 30.0);
    EXPECT_EQ(pose->stance, HeldGunPose::kReady) << "0.7 s after the shot";

    // Sprinting carries it across the chest, muzzle to the left and down.
    pose->sprinting = true;
    settle();
    const Vec3 across = muzzle_direction();
    EXPECT_LT(engine::dot(across, soldier.transform().right()), -0.5f);
    EXPECT_LT(across.y, 0.0f);
}

// Each slot's gun in the soldier's hands is that slot's gun (knife, sidearm, the shop's
// eight), with or without the held-gun pose.
TEST(HeldGunHold, EverySlotHoldsItsOwnGun) {
    GameAssets assets;
    for (bool pose : {false, true}) {
        SCOPED_TRACE(pose ? "held-gun pose" : "in the hand");
        enginetest::World world;
        engine::SceneObject& soldier = world.object("Soldier");
        {
            engine::ConstructionBatch batch(world.engine);
            soldier.add_component<RiggedSoldier>()->hold_gun_pose = pose;
        }
        std::vector<engine::SceneObject*> guns;
        for (const auto& o : world.scene().objects())
            if (o->name() == "HandGun") guns.push_back(o.get());
        ASSERT_EQ(guns.size(), 10u);
        EXPECT_NE(child_named(*guns[0], "Blade"), nullptr) << "slot 0: the knife";
        EXPECT_EQ(child_named(*guns[1], "ReflexDot"), nullptr) << "slot 1: the sidearm";
        EXPECT_NE(child_named(*guns[4], "ReflexDot"), nullptr) << "slot 4: the Ranger AR";
        EXPECT_EQ(child_named(*guns[9], "ReflexDot"), nullptr) << "slot 9: the rocket launcher";
    }
}

// The AI's soldiers keep their own pose: without asking for it a body has no gun pose and
// its guns stay in the right hand.
TEST(HeldGunHold, OnlyBodiesThatAskHoldTheGunThisWay) {
    enginetest::World world;
    engine::SceneObject& soldier = world.object("Soldier");
    soldier.add_component<RiggedSoldier>();
    EXPECT_EQ(soldier.get_component_in_children<HeldGunPose>(true), nullptr);
    auto* rig = soldier.get_component_in_children<anim::HumanoidRig>(true);
    ASSERT_NE(rig, nullptr);
    engine::SceneObject* hand = &rig->bone(HumanBone::HandR)->object();
    EXPECT_NE(child_named(*hand, "HandGun"), nullptr);
}

} // namespace
