// The animator's state machine: parameters, conditions, exit time, blends, normalized time.

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/anim/animator.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/log.h"

namespace {

using anim::AnimatorController;
using anim::AnimatorTransition;
using anim::ConditionMode;
using anim::ParameterType;

// idle -> walk while "moving"; walk -> idle when it stops; any state -> shoot on "fire";
// shoot -> idle at its end.
std::shared_ptr<AnimatorController> soldier_like() {
    // The first state added, "idle", is where the machine starts. No transition here reads "speed"
    // or "AnimState".
    auto c = std::make_shared<AnimatorController>();
    c->add_parameter("moving", ParameterType::Bool)
        .add_parameter("fire", ParameterType::Trigger)
        .add_parameter("speed", ParameterType::Float)
        .add_parameter("AnimState", ParameterType::Int)
        .add_state("idle", 2.0f)
        .add_state("walk", 1.0f)
        .add_state("shoot", 0.5f, false);
    // Must stay the first transition added: the blend test reaches it as transitions[0] to give it
    // a duration.
    c->add_transition({"idle", "walk", {{"moving", ConditionMode::If}}});
    c->add_transition({"walk", "idle", {{"moving", ConditionMode::IfNot}}});
    // An empty source name means the transition can start from any state.
    c->add_transition({"", "shoot", {{"fire", ConditionMode::Trigger}}});
    // Has no conditions, so time alone decides: an exit time of 1 means one full pass, 0.5 s for
    // "shoot".
    AnimatorTransition back{"shoot", "idle", {}};
    back.has_exit_time = true;
    back.exit_time = 1.0f;
    c->add_transition(back);
    return c;
}

// Members are initialised in order, so world must stay above animator, which is created in it. The
// object name "soldier" also appears in the warnings checked below.
struct AnimatorTest : ::testing::Test {
    enginetest::World world;
    anim::Animator* animator = world.object("soldier").add_component<anim::Animator>();
    void SetUp() override { animator->set_controller(soldier_like()); }
    std::string state() const { return animator->get_current_state_info(0).name; }
};

TEST_F(AnimatorTest, BoolConditionSwitchesStateBothWays) {
    EXPECT_EQ(state(), "idle");
    animator->update(0.1f);
    EXPECT_EQ(state(), "idle");
    animator->set_bool("moving", true);
    // The transition has no duration, so the state changes completely within the update that finds
    // the condition true.
    animator->update(0.1f);
    EXPECT_EQ(state(), "walk");
    EXPECT_EQ(animator->get_current_state_info(0).name_hash, anim::state_name_hash("walk"));
    animator->set_bool("moving", false);
    animator->update(0.1f);
    EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, TriggerFiresOnceFromAnyStateAndIsConsumed) {
    animator->set_trigger("fire");
    EXPECT_TRUE(animator->get_trigger("fire"));
    animator->update(0.1f);
    EXPECT_EQ(state(), "shoot");
    EXPECT_FALSE(animator->get_trigger("fire"));
    // Not to itself again: the any-state transition does not loop back without a new trigger.
    animator->update(0.1f);
    EXPECT_EQ(state(), "shoot");
    // The first update went into leaving idle, and shoot began at 0, so only the second 0.1 s
    // counts.
    EXPECT_NEAR(animator->get_current_state_info(0).normalized_time, 0.2f, 1e-5f); // 0.1 of 0.5 s

    animator->set_trigger("fire");
    animator->reset_trigger("fire");
    // play() jumps straight to the state without a transition. The trigger was reset before the
    // next update, so nothing sends the machine back to shoot.
    animator->play("idle");
    animator->update(0.1f);
    EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheEndOfTheState) {
    animator->set_trigger("fire");
    animator->update(0.1f); // into shoot (0.5 s long)
    // These steps bring shoot to 0.2, 0.4, 0.6 and 0.8 of its length, all short of the exit time.
    for (int i = 0; i < 4; ++i) {
        animator->update(0.1f);
        EXPECT_EQ(state(), "shoot") << "step " << i;
    }
    animator->update(0.1f); // normalized time reaches 1
    EXPECT_EQ(state(), "idle");
}

TEST_F(AnimatorTest, NormalizedTimeProgressesAndKeepsCountingLoops) {
    // idle is 2 s long; the animator's and the state's speed both scale it.
    for (int i = 0; i < 5; ++i) animator->update(0.1f);
    // Five steps of 0.1 s are 0.5 s of a 2 s state, which is 0.25.
    EXPECT_NEAR(animator->get_current_state_info(0).normalized_time, 0.25f, 1e-5f);
    animator->speed = 2.0f;
    // At double speed this second of updates covers 2 s, one whole pass, so 0.25 becomes 1.25. The
    // value does not wrap at 1.
    for (int i = 0; i < 10; ++i) animator->update(0.1f);
    anim::AnimatorStateInfo info = animator->get_current_state_info(0);
    EXPECT_NEAR(info.normalized_time, 1.25f, 1e-4f); // second pass, a quarter in
    EXPECT_TRUE(info.loop);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
    EXPECT_TRUE(animator->get_current_state_info(1).name.empty()); // one layer only
}

TEST_F(AnimatorTest, TransitionWithDurationBlendsIntoTheNextState) {
    auto c = soldier_like();
    // Each call of soldier_like() builds its own controller, so the change does not reach other
    // tests. It turns idle -> walk into a blend of 0.4 s.
    c->transitions[0].duration = 0.4f;
    animator->set_controller(c);
    animator->set_bool("moving", true);
    // This update starts the blend, and its own 0.1 s does not count towards it. Until the blend
    // ends, the old state stays current and the new one is the next state.
    animator->update(0.1f);
    ASSERT_TRUE(animator->is_in_transition(0));
    EXPECT_EQ(state(), "idle");
    EXPECT_EQ(animator->get_next_state_info(0).name, "walk");
    animator->update(0.2f);
    // Weight is time into the blend over its duration: 0.2 / 0.4 = 0.5.
    EXPECT_NEAR(animator->transition_weight(), 0.5f, 1e-5f);
    animator->update(0.2f);
    EXPECT_FALSE(animator->is_in_transition(0));
    EXPECT_EQ(state(), "walk");
    // Walk has been running since the blend began, so it enters as the current state at 0.4 of its
    // 1 s length, not at 0.
    EXPECT_NEAR(animator->get_current_state_info(0).normalized_time, 0.4f, 1e-5f);
}

TEST_F(AnimatorTest, ExitTimeBelowOneComesRoundOnEveryLoop) {
    auto c = std::make_shared<AnimatorController>();
    c->add_parameter("go", ParameterType::Bool).add_state("a", 1.0f).add_state("b", 1.0f);
    AnimatorTransition t{"a", "b", {{"go", ConditionMode::If}}};
    t.has_exit_time = true;
    t.exit_time = 0.75f;
    c->add_transition(t);
    animator->set_controller(c);
    // Passes the exit point at 0.75 while "go" is still false, so this chance is lost.
    animator->update(0.8f);
    animator->update(0.5f); // 1.3: past 0.75 last pass, 0.3 into this one
    animator->set_bool("go", true);
    // Reaches 1.4. The condition now holds, but the exit point of this pass, 1.75, is still ahead;
    // the next step to 1.8 crosses it.
    animator->update(0.1f);
    EXPECT_EQ(state(), "a");
    animator->update(0.4f); // 1.8
    EXPECT_EQ(state(), "b");
}

TEST_F(AnimatorTest, NumericConditions) {
    struct Case {
        ConditionMode mode;
        float threshold;
        int value;
        bool taken;
    };
    // Pairs of rows sit on both sides of a mode's limit. Greater and Less are strict: 2 is not
    // greater than 2, and 1 is not less than 1.
    const Case cases[] = {
        {ConditionMode::Greater, 1, 2, true},   {ConditionMode::Greater, 2, 2, false},
        {ConditionMode::Less, 2, 1, true},      {ConditionMode::Less, 1, 1, false},
        {ConditionMode::Equals, 3, 3, true},    {ConditionMode::Equals, 3, 2, false},
        {ConditionMode::NotEqual, 3, 2, true},  {ConditionMode::NotEqual, 3, 3, false},
    };
    for (const Case& k : cases) {
        // A new controller for each row puts the machine back in "a" after a row that moved it to
        // "b".
        auto c = std::make_shared<AnimatorController>();
        c->add_parameter("AnimState", ParameterType::Int).add_state("a").add_state("b");
        c->add_transition({"a", "b", {{"AnimState", k.mode, k.threshold}}});
        animator->set_controller(c);
        animator->set_integer("AnimState", k.value);
        animator->update(0.1f);
        EXPECT_EQ(state() == "b", k.taken) << static_cast<int>(k.mode) << " " << k.threshold;
    }
}

TEST_F(AnimatorTest, UnknownOrMistypedParameterIsLoggedOnceAndIgnored) {
    // Must exist before the calls below, since it counts the messages logged while it is alive.
    engine::LogCapture log;
    animator->set_integer("nope", 3);
    animator->set_integer("nope", 4);
    // Reading an unknown parameter gives 0 and adds no second warning, as the count of 1 below
    // shows.
    EXPECT_EQ(animator->get_integer("nope"), 0);
    // The parameter exists but is a bool, so the integer is refused, not converted, and the value
    // stays false.
    animator->set_integer("moving", 1);
    EXPECT_FALSE(animator->get_bool("moving"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "Animator on \"soldier\": no parameter \"nope\""), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning,
                        "Animator on \"soldier\": parameter \"moving\" is a bool, not a int"),
              1);
}

TEST(AnimatorControllerFile, TheSoldierControllerLoads) {
    anim::ControllerLoad load =
        anim::load_animator_controller(IRONCONVOY_TEST_ASSET_DIR "/animators/soldier.json");
    // Stops the test on failure, because the checks below use load.controller.
    ASSERT_TRUE(load.ok()) << load.error;
    EXPECT_EQ(load.controller->find_parameter("AnimState"), 0);
    EXPECT_EQ(load.controller->states[load.controller->default_state_index()].name, "idle");
}

TEST(AnimatorControllerFile, MalformedDocumentsSayWhy) {
    struct Case {
        const char* json;
        const char* error;
    };
    // All rows are valid JSON that is wrong as a controller. An entry with a bad type is reported
    // by its index, such as "state 0", while a missing target is reported by its name.
    const Case cases[] = {
        {R"([])", "not a JSON object"},
        {R"({"states": []})", "no states"},
        {R"({"states": [{"name": "a"}], "default_state": "b"})", "no default state \"b\""},
        {R"({"states": [{"name": "a", "length": 0}]})", "state \"a\" has no length"},
        {R"({"states": [{"name": "a"}], "transitions": [{"to": "b"}]})", "no state \"b\""},
        {R"({"states": [{"name": "a"}], "transitions": [{"to": "a",
            "conditions": [{"parameter": "x", "mode": "if"}]}]})", "no parameter \"x\""},
        {R"({"parameters": [{"name": "x", "type": "double"}], "states": [{"name": "a"}]})",
         "parameter 0 is malformed"},
        {R"({"states": [{"name": "a", "loop": "yes"}]})", "state 0 is malformed"},
        {R"({"states": [{"name": "a"}], "transitions": [{"to": "a",
            "conditions": [{"parameter": "x", "mode": "sometimes"}]}]})", "transition 0 is malformed"},
    };
    for (const Case& k : cases) {
        anim::ControllerLoad load = anim::parse_animator_controller(nlohmann::json::parse(k.json));
        EXPECT_FALSE(load.ok()) << k.json;
        // Compares the whole message, so any change of wording in the parser must be made here
        // too.
        EXPECT_EQ(load.error, k.error) << k.json;
    }
}

TEST(AnimatorControllerFile, AnimatorLoadsItsControllerAssetWhenCreated) {
    // The asset root is shared by the whole process, so it is saved here and put back once the
    // controller has been loaded.
    std::filesystem::path previous_root = engine::asset_root();
    engine::set_asset_root(IRONCONVOY_TEST_ASSET_DIR);
    enginetest::World world;
    anim::Animator* animator = nullptr;
    {
        // Holds back the animator's creation until the block ends. Without it the animator would
        // be created before its asset path is set.
        engine::ConstructionBatch batch(world.engine); // as a scene file sets fields
        animator = world.object().add_component<anim::Animator>();
        animator->controller_asset.path = "animators/soldier.json";
    }
    // Comes after the batch, whose end makes the animator read the relative path, and before the
    // ASSERT, so a failure cannot leave the test root in place.
    engine::set_asset_root(previous_root);
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_EQ(animator->get_integer("AnimState"), 0);
    animator->set_integer("AnimState", 2);
    animator->update(0.1f);
    // One update starts the blend towards "run", so it is the next state here and not yet the
    // current one.
    EXPECT_EQ(animator->get_next_state_info(0).name, "run");
}

// Sets "AnimState" from its on_created, which runs before the animator's when it was added
// first.
class EarlySetter : public engine::Component {
public:
    anim::Animator* animator = nullptr;
    // Uses the pointer unchecked, so animator has to be set before the batch ends and creation
    // runs.
    void on_created() override { animator->set_integer("AnimState", 3); }
};

TEST(AnimatorControllerFile, ParametersSetBeforeTheAnimatorsOwnStartAreKept) {
    std::filesystem::path previous_root = engine::asset_root();
    engine::set_asset_root(IRONCONVOY_TEST_ASSET_DIR);
    enginetest::World world;
    engine::SceneObject& o = world.object();
    anim::Animator* animator = nullptr;
    {
        engine::ConstructionBatch batch(world.engine);
        // Added before the animator, so its on_created comes first and writes the parameter before
        // the animator's own start.
        auto* setter = o.add_component<EarlySetter>();
        animator = o.add_component<anim::Animator>();
        animator->controller_asset.path = "animators/soldier.json";
        setter->animator = animator;
    }
    engine::set_asset_root(previous_root);
    // The animator's start must not put the parameter back to its default, so the 3 written
    // earlier is still there.
    EXPECT_EQ(animator->get_integer("AnimState"), 3);
}

} // namespace
