// The animation system in the frame: advancing animators, posing the soldier rig, and the IK
// pass with the components' on_ik goals.

#include <memory>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/anim/animation_system.h"
#include "platform/anim/animator.h"
#include "platform/anim/procedural_motion.h"
#include "platform/anim/soldier_rig.h"

namespace {

using anim::HumanBone;
using engine::Vec3;

// Poses a soldier rig through whole engine frames and through direct calls, then checks where its
// bones end up. The fixture puts a rig, an animator and a procedural motion on one object and
// registers the animation system, so that a frame advances the animator, poses the bones and, when
// asked, runs the IK pass in which HandPinner sets its goals. Other tests call solve_ik or apply
// themselves and see the result without time passing. The timing checks rest on the controller
// built here and on frames of 0.1 s.
std::shared_ptr<anim::AnimatorController> idle_walk() {
    auto c = std::make_shared<anim::AnimatorController>();
    // The numbers are the states' lengths in seconds. An animator starts in idle, so one 0.1 s
    // frame moves its normalized time by 0.1 / 2 = 0.05.
    c->add_parameter("moving", anim::ParameterType::Bool).add_state("idle", 2.0f).add_state("walk", 1.0f);
    anim::AnimatorTransition t{"idle", "walk", {{"moving", anim::ConditionMode::If}}};
    // Two frames' worth, so a test can stop exactly halfway through the blend.
    t.duration = 0.2f;
    c->add_transition(t);
    return c;
}

// Writes its callbacks; on_ik pins the right hand to `target` while `pin` is set.
class HandPinner : public engine::Component {
public:
    // Not owned. While it is null, note does nothing, so tests that don't look at the callback
    // order can leave it unset.
    enginetest::Events* events = nullptr;
    bool pin = true;
    Vec3 target{};
    engine::Quat rotation{};
    void on_frame() override { note("frame"); }
    void on_after_frame() override { note("after_frame"); }
    void on_ik(int layer) override {
        note("ik " + std::to_string(layer));
        auto* animator = object().get_component<anim::Animator>();
        // Comes after the note, so a pass that sets no goal is still recorded.
        if (!pin || !animator) return;
        animator->set_ik_position(anim::IkGoal::RightHand, target);
        animator->set_ik_position_weight(anim::IkGoal::RightHand, 1.0f);
        animator->set_ik_rotation(anim::IkGoal::RightHand, rotation);
        animator->set_ik_rotation_weight(anim::IkGoal::RightHand, 1.0f);
        // The hint lies to the right of the soldier's root, 1 m up and behind it, as the soldier
        // faces +Z. It settles which way the elbow bends.
        animator->set_ik_hint_position(anim::IkHint::RightElbow, transform().position() + Vec3{1.0f, 1.0f, -1.0f});
    }

private:
    void note(const std::string& what) {
        if (events) events->push_back(what);
    }
};

// Members are initialised in the order they are declared: the world has to exist before the
// animation system and the object, and the object before its components.
struct Soldier : ::testing::Test {
    enginetest::World world;
    anim::AnimationSystem animation{world.engine};
    engine::SceneObject& root = world.object("soldier");
    anim::HumanoidRig& rig = anim::build_soldier_rig(root);
    anim::Animator* animator = root.add_component<anim::Animator>();
    anim::ProceduralMotion* motion = root.add_component<anim::ProceduralMotion>();

    Soldier() {
        world.engine.add_system(&animation);
        animator->set_controller(idle_walk());
        // Away from the origin, a mix-up of local and world positions shows up in the distances
        // measured below.
        root.transform().set_position({1.0f, 0.0f, 2.0f});
    }
    // The engine holds a pointer to a member of this fixture, and that member is destroyed before
    // the world is, so it has to be taken out first.
    ~Soldier() override { world.engine.remove_system(&animation); }
    Vec3 at(HumanBone b) { return rig.bone(b)->position(); }
};

TEST_F(Soldier, RigHasEveryBoneAtSoldierProportions) {
    for (int i = 0; i < anim::kHumanBoneCount; ++i)
        EXPECT_NE(rig.bone(static_cast<HumanBone>(i)), nullptr) << anim::human_bone_name(static_cast<HumanBone>(i));
    EXPECT_NEAR(at(HumanBone::Hips).y, 0.95f, 1e-5f);
    EXPECT_GT(at(HumanBone::Head).y, 1.4f);
    EXPECT_LT(at(HumanBone::FootL).y, 0.1f);
    EXPECT_LT(at(HumanBone::HandL).x, at(HumanBone::HandR).x); // left is -X, facing +Z
}

TEST_F(Soldier, OnlyEnabledAnimatorsAdvance) {
    world.frames(2);
    float t = animator->get_current_state_info(0).normalized_time;
    EXPECT_NEAR(t, 0.1f, 1e-5f); // 2 x 0.1 s of a 2 s state
    animator->set_enabled(false);
    world.frames(2);
    EXPECT_FLOAT_EQ(animator->get_current_state_info(0).normalized_time, t);
    animator->set_enabled(true);
    world.frame();
    // 0.2 s before the pause and 0.1 s after it make 0.3 s of a 2 s state, or 0.15. The two
    // disabled frames must add nothing, not even later as a jump.
    EXPECT_NEAR(animator->get_current_state_info(0).normalized_time, 0.15f, 1e-5f);
    root.destroy();
    world.frames(2); // the freed animator is no longer walked
}

TEST_F(Soldier, IkRunsInTheAnimatePhaseAfterTheFrameCallbacks) {
    auto* pinner = root.add_component<HandPinner>();
    pinner->events = &world.events;
    pinner->pin = false;
    world.frames(2);
    // Empties the list, so the next check sees the events of the third frame alone.
    world.take();
    world.frame();
    EXPECT_EQ(world.take(), (enginetest::Events{"#3", "frame", "after_frame"}))
        << "no IK pass without an animator asking for one";
    animator->ik_pass = true;
    world.frame();
    EXPECT_EQ(world.take(), (enginetest::Events{"#4", "frame", "after_frame", "ik 0"}));
}

TEST_F(Soldier, HandGoalsHoldForOnePass) {
    animator->ik_pass = true;
    auto* pinner = root.add_component<HandPinner>();
    // The target is taken from the rest pose, before any frame has run, and stays fixed in the
    // world. It lies about 0.38 m from the shoulder joint: the root of 0.01 + 0.01 + 0.1225.
    pinner->target = at(HumanBone::UpperArmR) + Vec3{0.1f, -0.1f, 0.35f};
    pinner->rotation = engine::Quat::euler(10.0f, 20.0f, 30.0f);
    world.frames(3);
    EXPECT_LT(engine::distance(at(HumanBone::HandR), pinner->target), 0.01f);
    EXPECT_LT(engine::angle(rig.bone(HumanBone::HandR)->rotation(), pinner->rotation), 0.1f);
    // IK may only turn the joints: the upper arm keeps its length while the hand is pulled to the
    // goal.
    EXPECT_NEAR(engine::distance(at(HumanBone::UpperArmR), at(HumanBone::LowerArmR)), 0.30f, 1e-4f);

    // Goals are cleared before each pass: without a new one the motion's pose returns.
    pinner->pin = false;
    world.frame();
    EXPECT_GT(engine::distance(at(HumanBone::HandR), pinner->target), 0.2f);
}

TEST_F(Soldier, EachGoalMovesItsOwnLimb) {
    struct Case {
        anim::IkGoal goal;
        // tip is the bone that has to land on the target, other is one on a different limb that
        // has to stay where it was.
        HumanBone tip, other;
    };
    const Case cases[] = {{anim::IkGoal::LeftHand, HumanBone::HandL, HumanBone::HandR},
                          {anim::IkGoal::RightHand, HumanBone::HandR, HumanBone::FootR},
                          {anim::IkGoal::LeftFoot, HumanBone::FootL, HumanBone::FootR},
                          {anim::IkGoal::RightFoot, HumanBone::FootR, HumanBone::HandL}};
    for (const Case& k : cases) {
        // Each case starts from the same pose, so the solve before it has no part in its target or
        // in the position other is compared with.
        rig.reset_to_rest();
        Vec3 other = at(k.other);
        Vec3 target = at(k.tip) + Vec3{0.0f, 0.15f, 0.2f};
        // No frame runs here, so the test drops the goals itself. One left at full weight from the
        // case before could pull a second limb along.
        animator->clear_ik_goals();
        animator->set_ik_position(k.goal, target);
        animator->set_ik_position_weight(k.goal, 1.0f);
        anim::AnimationSystem::solve_ik(*animator);
        EXPECT_LT(engine::distance(at(k.tip), target), 0.01f) << anim::human_bone_name(k.tip);
        EXPECT_LT(engine::distance(at(k.other), other), 1e-5f) << anim::human_bone_name(k.other);
    }
}

TEST_F(Soldier, WalkSwingsTheLegsAndTransitionsBlend) {
    // The second argument is the normalized time to start at. A quarter and three quarters of the
    // cycle are half a stride apart, so the legs have changed places.
    animator->play("walk", 0.25f);
    motion->apply(*animator);
    EXPECT_GT(at(HumanBone::FootL).z, at(HumanBone::FootR).z + 0.2f); // left leg forward
    animator->play("walk", 0.75f);
    motion->apply(*animator);
    EXPECT_GT(at(HumanBone::FootR).z, at(HumanBone::FootL).z + 0.2f);

    // Idle to walk over 0.2 s: halfway through the blend the thigh is halfway between
    // the two motions' poses, on the shortest arc.
    animator->set_controller(idle_walk());
    animator->set_bool("moving", true);
    world.frames(2); // enters the transition, then 0.1 s into it
    ASSERT_TRUE(animator->is_in_transition(0));
    EXPECT_NEAR(animator->transition_weight(), 0.5f, 1e-4f);
    // Asks for each state's pose on its own, unblended, to compare with the blended rotation that
    // the frame wrote to the bone.
    engine::Quat idle = motion->pose_of(animator->get_current_state_info(0))[HumanBone::UpperLegL];
    engine::Quat walk = motion->pose_of(animator->get_next_state_info(0))[HumanBone::UpperLegL];
    engine::Quat now = rig.bone(HumanBone::UpperLegL)->local_rotation();
    float whole = engine::angle(idle, walk);
    // If the two poses were nearly the same, the half-way checks would pass for any blend. Five
    // degrees is far above their 0.05 tolerance.
    ASSERT_GT(whole, 5.0f);
    // Both distances are needed. Half the angle from idle alone would also fit a rotation off to
    // the side; half from each end fits only the middle of the shortest arc.
    EXPECT_NEAR(engine::angle(idle, now), whole * 0.5f, 0.05f);
    EXPECT_NEAR(engine::angle(now, walk), whole * 0.5f, 0.05f);
}

} // namespace
