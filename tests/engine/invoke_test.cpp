/*
 * Exercises calls of a component's methods by name: delayed, repeating, cancelled, on a disabled
 * or destroyed component, as a routine, and with names that are not registered. The target writes
 * each call into the world's event list with the frame number in front, and the frames leave their
 * own "#n" marks there, so one list shows both order and timing. The fixture has already run one
 * frame when a test starts, so expectations count from frame 2 and delays from time 0.1.
 */
#include "engine_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace enginetest {
namespace {

class InvokeTarget : public engine::Component {
public:
    // Borrowed from the World. It has to be set before a method that notes something runs, since
    // note() follows it without a check.
    Events* events = nullptr;
    int ticks = 0;
    void Tick() {
        ++ticks;
        note("tick " + std::to_string(ticks));
    }
    void Once() { note("once"); }
    void StopTicking() { cancel_invoke("Tick"); }
    engine::Routine Countdown() {
        note("countdown");
        co_await engine::next_frame();
        note("countdown next");
    }

private:
    void note(std::string e) {
        events->push_back(std::to_string(engine::current_engine().time().frame_count()) + ": " +
                          std::move(e));
    }
};

IRONCONVOY_COMPONENT(InvokeTarget) {
    type.method("Tick", &InvokeTarget::Tick)
        .method("Once", &InvokeTarget::Once)
        .method("StopTicking", &InvokeTarget::StopTicking)
        .method("Countdown", &InvokeTarget::Countdown);
}

// Not registered at all.
class Unregistered : public engine::Component {};

class InvokeTest : public ::testing::Test {
protected:
    World w;
    InvokeTarget* target = nullptr;
    void SetUp() override {
        target = w.object("target").add_component<InvokeTarget>();
        target->events = &w.events;
        w.frame(); // frame 1, time 0.1
        w.take();
    }
};

TEST_F(InvokeTest, DelayedAndRepeatingCallsOnScaledTime) {
    // Like a countdown: the first tick at once, then every 0.32 s (off the frame grid, so
    // the frame of each tick is plain).
    target->invoke("Tick", 0.0f, 0.32f);
    // Due at 0.1 + 0.25 = 0.35, so it runs in frame 4, at time 0.4.
    target->invoke("Once", 0.25f);
    EXPECT_TRUE(target->is_invoking("Tick"));
    EXPECT_TRUE(target->is_invoking());
    w.frames(7); // frames 2..8, time 0.2..0.8
    // Repeats count from the planned time, not from the frame that ran them: 0.1, 0.42 and 0.74
    // land in frames 2, 5 and 8. Counted from the run at 0.2, the second tick would slip to frame
    // 6.
    EXPECT_EQ(w.take(), (Events{"#2", "2: tick 1", "#3", "#4", "4: once", "#5", "5: tick 2", "#6",
                                "#7", "#8", "8: tick 3"}));
    EXPECT_FALSE(target->is_invoking("Once"));

    w.engine.time().set_time_scale(0.0f);
    w.frames(10);
    EXPECT_EQ(target->ticks, 3) << "stands still while paused";
    w.engine.time().set_time_scale(1.0f);

    target->cancel_invoke("Tick");
    // The next tick was planned for 0.74 + 0.32 = 1.06 and these frames reach 1.3, so an
    // uncancelled repeat would show here.
    w.frames(5);
    EXPECT_EQ(target->ticks, 3);
    EXPECT_FALSE(target->is_invoking());
}

TEST_F(InvokeTest, ZeroOrNegativeRepeatIsAOneShot) {
    target->invoke("Tick", 0.0f, 0.0f);
    // A second pending call of the same method does not replace the first, so both run once.
    target->invoke("Tick", 0.1f, -1.0f);
    w.frames(5);
    EXPECT_EQ(target->ticks, 2);
    EXPECT_FALSE(target->is_invoking());
}

TEST_F(InvokeTest, KeepsRunningWhileDisabledAndCanCancelItselfFromACall) {
    target->invoke("Tick", 0.0f, 0.1f);
    target->set_enabled(false);
    w.frames(3);
    EXPECT_EQ(target->ticks, 3);
    target->invoke("StopTicking", 0.05f);
    w.frames(3);
    EXPECT_EQ(target->ticks, 4) << "the cancelling call came after this frame's tick";
    EXPECT_FALSE(target->is_invoking("Tick"));
}

TEST_F(InvokeTest, CancelInvokesAndDestructionCancelEverything) {
    target->invoke("Tick", 0.5f, 1.0f);
    target->invoke("Once", 0.5f);
    target->cancel_invokes();
    EXPECT_FALSE(target->is_invoking());
    target->invoke("Tick", 0.0f, 0.1f);
    w.frame();
    w.engine.destroy(*target);
    // Pending calls are gone as soon as destroy() is called. The component itself is torn down
    // only at the end of a frame, so the pointer can still be used here.
    EXPECT_FALSE(target->is_invoking());
    w.frames(3);
    EXPECT_EQ(w.take(), (Events{"#2", "2: tick 1", "#3", "#4", "#5"}));
}

TEST_F(InvokeTest, ARoutineMethodIsStartedAsARoutine) {
    target->invoke("Countdown", 0.0f);
    w.frames(2);
    EXPECT_EQ(w.take(), (Events{"#2", "2: countdown", "#3", "3: countdown next"}));
}

TEST_F(InvokeTest, UnknownNamesAreLoggedWithTypeAndMethod) {
    engine::LogCapture log;
    target->invoke("GameTimer", 1.0f, 1.0f);
    EXPECT_FALSE(target->is_invoking());
    EXPECT_EQ(log.count(engine::LogLevel::Error,
                        "invoke: InvokeTarget has no registered method \"GameTimer\" without "
                        "parameters (object \"target\")"),
              1);
    auto* plain = w.object("plain").add_component<Unregistered>();
    plain->invoke("Anything", 0.0f);
    EXPECT_EQ(log.count_containing("Unregistered has no registered method \"Anything\""), 1);
}

} // namespace
} // namespace enginetest
