// The frame: phase order, physics steps, frame time and destruction at the end of the frame.
#include "engine_fixture.h"
#include "platform/engine/log.h"

namespace enginetest {
namespace {

using engine::Ref;
using engine::SceneObject;

// Every per-frame callback, and a routine and a delayed call through the shared list.
class PhaseProbe : public engine::Component {
public:
    // Must be set before the first frame, because note() writes through it without a null check.
    Events* events = nullptr;
    void on_first_frame() override {
        note("first_frame");
        // The routine suspends before its first note, so "routine" is missing from the first
        // frame's list and appears in the second.
        start_routine(each_frame());
    }
    void on_physics_step() override {
        // During a physics step delta_time() gives the fixed step. The text is cut to four
        // characters, so 0.100000 becomes "0.10".
        note("physics dt=" + std::to_string(engine::current_engine().time().delta_time()).substr(0, 4));
    }
    void on_frame() override { note("frame"); }
    void on_after_frame() override { note("after_frame"); }
    void on_gui() override { note("gui"); }
    void on_ik(int layer) override { note("ik " + std::to_string(layer)); }

private:
    void note(const std::string& e) { events->push_back(e); }
    engine::Routine each_frame() {
        for (;;) {
            co_await engine::next_frame();
            note("routine");
        }
    }
};

// Stands for the physics, animation, render and UI systems.
class PhaseSystem : public engine::System {
public:
    PhaseSystem(engine::Engine& e, Events& events) : engine_(e), events_(events) {}
    void begin_frame() override { events_.push_back("begin_frame"); }
    void simulate(float) override { events_.push_back("simulate"); }
    void animate(float) override {
        events_.push_back("animate");
        // The IK callbacks run because the system asks for them, which puts "ik 0" directly after
        // "animate"; the GUI callbacks depend on draw_ui in the same way.
        engine_.run_ik_callbacks(0);
    }
    void render() override { events_.push_back("render"); }
    void draw_ui() override {
        events_.push_back("draw_ui");
        engine_.run_gui_callbacks();
    }
    void end_frame() override { events_.push_back("end_frame"); }

private:
    engine::Engine& engine_;
    Events& events_;
};

TEST(FrameTest, PhasesRunInTheDocumentedOrder) {
    Events events;
    engine::VirtualClock clock;
    engine::Engine e(&clock);
    e.time().set_fixed_delta_time(0.1f); // one physics step per 0.1 s frame
    PhaseSystem system(e, events);
    e.add_system(&system);
    e.active_scene().create_object("o").add_component<PhaseProbe>()->events = &events;

    clock.advance(0.1);
    e.run_frame();
    // Nothing but on_first_frame precedes a component's first frame.
    EXPECT_EQ(events, (Events{"begin_frame", "simulate", "first_frame", "frame", "after_frame",
                              "animate", "ik 0", "render", "draw_ui", "gui", "end_frame"}));
    // Cleared so that the next list holds the second frame alone. That frame adds the physics
    // step, ahead of "simulate", and the routine, between "frame" and "after_frame".
    events.clear();
    clock.advance(0.1);
    e.run_frame();
    EXPECT_EQ(events, (Events{"begin_frame", "physics dt=0.10", "simulate", "frame", "routine",
                              "after_frame", "animate", "ik 0", "render", "draw_ui", "gui",
                              "end_frame"}));
    // `system` is declared after the engine and so is destroyed before it; removing it first keeps
    // the engine from holding a dangling pointer.
    e.remove_system(&system);
}

class StepCounter : public engine::Component {
public:
    int steps = 0;
    void on_physics_step() override { ++steps; }
};

TEST(FrameTest, PhysicsStepsFollowScaledTimeWithACap) {
    World w;
    auto* counter = w.object().add_component<StepCounter>();
    w.frame(0.02); // its first frame: physics starts in the next one
    struct Case {
        const char* name;
        float scale;
        double dt;
        int frames;
        int steps;
    };
    // The counts fit a fixed step of 0.02 s. Ten frames of 0.05 s make 0.5 s, or 25 steps,
    // although a single frame holds two and a half; the remainder has to carry over. Scale 2
    // doubles that to 50.
    const Case cases[] = {
        {"accumulated over uneven frames", 1.0f, 0.05, 10, 25},
        {"time scale 0 takes none", 0.0f, 0.05, 10, 0},
        {"time scale 2 takes twice as many", 2.0f, 0.05, 10, 50},
        {"a long frame is capped at max_fixed_steps", 1.0f, 1.0, 1, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        w.engine.time().set_time_scale(c.scale);
        // Reset for each case because the draining frames of the case before also count steps.
        counter->steps = 0;
        w.frames(c.frames, c.dt);
        EXPECT_EQ(counter->steps, c.steps);
        // Restored before the draining frames, which would add no scaled time after the case with
        // scale 0.
        w.engine.time().set_time_scale(1.0f);
        w.frames(3, 0.02); // drain any remainder before the next case
    }
}

TEST(FrameTest, FrameTimeIsCappedScaledAndSmoothed) {
    World w;
    engine::Time& t = w.engine.time();
    EXPECT_EQ(t.frame_count(), 0);
    w.frame(0.1);
    EXPECT_EQ(t.frame_count(), 1);
    EXPECT_FLOAT_EQ(t.delta_time(), 0.1f);
    // Smoothing starts from the first frame's own time instead of climbing up from zero.
    EXPECT_FLOAT_EQ(t.smooth_delta_time(), 0.1f);

    w.frame(5.0); // a hitch: capped
    EXPECT_FLOAT_EQ(t.unscaled_delta_time(), engine::Time::kMaximumDelta);
    EXPECT_GT(t.smooth_delta_time(), 0.1f);
    EXPECT_LT(t.smooth_delta_time(), engine::Time::kMaximumDelta);
    // The sum of the raw clock advances, 0.1 + 5.0.
    EXPECT_NEAR(t.real_time(), 5.1, 1e-9); // the real clock is not capped

    t.set_time_scale(0.5f);
    w.frame(0.2);
    EXPECT_FLOAT_EQ(t.unscaled_delta_time(), 0.2f);
    EXPECT_FLOAT_EQ(t.delta_time(), 0.1f);
    // Game time adds up the capped and scaled deltas: 0.1, then 1/3 for the hitch, then 0.2 at
    // half speed.
    EXPECT_NEAR(t.time(), 0.1 + 1.0 / 3.0 + 0.1, 1e-6);

    w.clock.set(0.0); // a clock that went backwards gives an empty frame
    w.engine.run_frame();
    EXPECT_EQ(t.unscaled_delta_time(), 0.0f);

    // A negative scale is clamped to 0, so game time can stop but not run backwards.
    t.set_time_scale(-3.0f);
    EXPECT_EQ(t.time_scale(), 0.0f);
}

TEST(FrameTest, DestroyedObjectsAnswerUntilTheEndOfTheFrame) {
    World w;
    SceneObject& o = w.object("doomed");
    o.set_tag("Enemy");
    auto* p = w.probe(o, "A");
    SceneObject& other = w.object("other");
    auto* lone = w.probe(other, "L");
    // A Ref tests false once its target is freed, which lets the test look at objects that may be
    // gone. The three cover an object, a component that goes with it, and a component destroyed on
    // its own.
    Ref<SceneObject> object_ref(&o);
    Ref<Probe> component_ref(p);
    Ref<Probe> lone_ref(lone);

    // Shows that the hook ran; without it, the checks inside could be skipped and the test would
    // still pass.
    bool checked = false;
    // The hook runs inside on_frame, so both destroy calls arrive in the middle of a frame and the
    // component being called must outlive its own callback.
    p->hooks["frame"] = [&](Probe& me) {
        w.engine.destroy(me.object());
        w.engine.destroy(*lone);
        // Still answers, but is no longer found.
        EXPECT_TRUE(object_ref);
        EXPECT_TRUE(component_ref);
        EXPECT_EQ(me.object().name(), "doomed");
        EXPECT_TRUE(me.object().destroy_pending());
        EXPECT_EQ(w.engine.find("doomed"), nullptr);
        EXPECT_EQ(w.engine.find_with_tag("Enemy"), nullptr);
        // The lone component is still in memory, as its Ref will show after the hook, but lookups
        // on its object already leave it out.
        EXPECT_EQ(other.get_component<Probe>(), nullptr);
        checked = true;
    };
    w.frame();
    ASSERT_TRUE(checked);
    EXPECT_FALSE(object_ref);
    EXPECT_FALSE(component_ref);
    EXPECT_FALSE(lone_ref);
    EXPECT_EQ(object_ref.get(), nullptr);
    EXPECT_EQ(other.components().size(), 0u); // the lone component went, its object stayed
    // Only "other" remains.
    EXPECT_EQ(w.scene().objects().size(), 1u);
}

TEST(FrameTest, DestroyNowDuringAFrameWaitsForTheEndOfTheFrame) {
    World w;
    engine::LogCapture log;
    SceneObject& victim = w.object("victim");
    Ref<SceneObject> ref(&victim);
    auto* p = w.probe(w.object("killer"), "K");
    p->hooks["frame"] = [&](Probe&) {
        // The killer survives the frame and keeps its hook, so the guard stops any later frame
        // from passing on a freed victim.
        if (ref) w.engine.destroy_now(victim);
        EXPECT_TRUE(ref);
    };
    w.frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(log.count_containing("destroy_now was called during a frame"), 1);

    SceneObject& outside = w.object("outside");
    Ref<SceneObject> outside_ref(&outside);
    // Between frames there is nothing to wait for: the Ref is empty as soon as the call returns,
    // with no frame run.
    w.engine.destroy_now(outside);
    EXPECT_FALSE(outside_ref);
}

TEST(FrameTest, CurrentIsTheNewestLiveEngine) {
    engine::VirtualClock clock;
    auto first = std::make_unique<engine::Engine>(&clock);
    EXPECT_EQ(engine::Engine::current(), first.get());
    {
        // A nested engine takes over as current while it lives, and its destruction hands the role
        // back to the one before it.
        engine::Engine second(&clock);
        EXPECT_EQ(engine::Engine::current(), &second);
    }
    EXPECT_EQ(engine::Engine::current(), first.get());
    first.reset();
    EXPECT_EQ(engine::Engine::current(), nullptr);
}

TEST(FrameTest, OnlyOverriddenCallbacksAreListed) {
    EXPECT_EQ(engine::detail::callback_bits<StepCounter>(), engine::kCallbackPhysics);
    EXPECT_EQ(engine::detail::callback_bits<PhaseProbe>(),
              engine::kCallbackPhysics | engine::kCallbackFrame | engine::kCallbackAfterFrame |
                  engine::kCallbackGui | engine::kCallbackIk);
    // Probe overrides six callbacks, but the five lifecycle ones have no bit in this mask, so only
    // on_frame counts.
    EXPECT_EQ(engine::detail::callback_bits<Probe>(), engine::kCallbackFrame);
}

} // namespace
} // namespace enginetest
