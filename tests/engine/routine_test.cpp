/*
 * Runs coroutine routines on a component and checks when they start, wait, finish and stop. Each
 * test starts one or more of Runner's routines, steps the world frame by frame and compares the
 * events in order. The "#n" entries mark the frames, so the list shows in which frame a step ran
 * as well as its place among the others. Runner and World share one event list, and taking it also
 * empties it, so a comparison covers just what happened since the last take.
 */
#include "engine_fixture.h"
#include "platform/engine/log.h"

namespace enginetest {
namespace {

using engine::RoutineHandle;
using engine::RoutineState;

// Starts the routines a test hands it; writes what they do to the world's events.
class Runner : public engine::Component {
public:
    // Null until SetUp points it at the world's list. note() does not check it, so it must be set
    // before a routine starts.
    Events* events = nullptr;
    void note(std::string e) { events->push_back(std::move(e)); }

    // Notes "start" before the first wait, so that part runs inside start_routine. The last "frame
    // n" and "end" fall in the same frame, as no wait lies between them.
    engine::Routine frames(int n) {
        note("start");
        for (int i = 1; i <= n; ++i) {
            co_await engine::next_frame();
            note("frame " + std::to_string(i));
        }
        note("end");
    }
    engine::Routine scaled(float s) {
        co_await engine::wait_seconds(s);
        note("scaled done");
    }
    engine::Routine real(float s) {
        co_await engine::wait_real_seconds(s);
        note("real done");
    }
    engine::Routine until(const bool* flag) {
        // The flag is read through the pointer at each check, so a test can change it while the
        // routine waits. The bool must outlive the wait.
        co_await engine::wait_until([flag] { return *flag; });
        note("until done");
    }
    engine::Routine while_(const bool* flag) {
        co_await engine::wait_while([flag] { return *flag; });
        note("while done");
    }
    engine::Routine after(RoutineHandle other) {
        co_await engine::wait_for(other);
        note("after done");
    }
    // Stops the component's routines from inside one of them. The running body is not cut off in
    // the middle: it goes on to its next co_await and ends there, so "never" must not show up.
    engine::Routine stops_everything() {
        co_await engine::next_frame();
        note("stopping all");
        stop_all_routines();
        note("still runs to its next wait");
        co_await engine::next_frame();
        note("never");
    }
    // Destroys the object that owns the running routine. The component goes with it, so the body
    // touches no member after the destroy call except past a wait that must not return.
    engine::Routine destroys_its_object() {
        co_await engine::next_frame();
        engine::current_engine().destroy(object());
        co_await engine::next_frame();
        note("never");
    }
};

class RoutineTest : public ::testing::Test {
protected:
    World w;
    Runner* runner = nullptr;
    void SetUp() override {
        runner = w.object("runner").add_component<Runner>();
        runner->events = &w.events;
        // Drops whatever the set-up recorded, so each test compares against an empty list.
        w.take();
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitWhenStartedThenOnceAFrame) {
    RoutineHandle h = runner->start_routine(runner->frames(2));
    EXPECT_EQ(w.take(), (Events{"start"}));
    EXPECT_TRUE(h.running());
    w.frames(3);
    // "end" comes in frame 2 along with the last step, and frame 3 holds its marker alone because
    // the finished routine is not resumed.
    EXPECT_EQ(w.take(), (Events{"#1", "frame 1", "#2", "frame 2", "end", "#3"}));
    EXPECT_EQ(h.state(), RoutineState::Finished);
}

TEST_F(RoutineTest, ScaledWaitsStandStillUnderTimeScaleZeroRealWaitsGoOn) {
    RoutineHandle scaled = runner->start_routine(runner->scaled(0.25f));
    RoutineHandle real = runner->start_routine(runner->real(0.25f));
    w.engine.time().set_time_scale(0.0f);
    // A frame is 0.1 s, so ten of them pass the real wait of 0.25 s, while game time stays at 0.
    w.frames(10);
    EXPECT_TRUE(scaled.running());
    EXPECT_TRUE(real.finished());
    w.take();
    w.engine.time().set_time_scale(1.0f);
    w.frames(2);
    EXPECT_TRUE(scaled.running()); // 0.2 s of game time so far
    // The third frame at scale 1 brings game time to 0.3 s, the first value past 0.25 s.
    w.frame();
    EXPECT_TRUE(scaled.finished());
    EXPECT_EQ(w.take(), (Events{"#11", "#12", "#13", "scaled done"}));
}

TEST_F(RoutineTest, ConditionsAndOtherRoutines) {
    bool flag = false;
    RoutineHandle until = runner->start_routine(runner->until(&flag));
    bool busy = true;
    RoutineHandle whiles = runner->start_routine(runner->while_(&busy));
    RoutineHandle long_one = runner->start_routine(runner->frames(3));
    // Start order matters here: the waiter is started last and so gets its turn after long_one
    // within a frame.
    runner->start_routine(runner->after(long_one));
    w.frames(2);
    EXPECT_TRUE(until.running());
    EXPECT_TRUE(whiles.running());
    // Both values change between frames 2 and 3, so both conditions are first seen to be met in
    // frame 3.
    flag = true;
    busy = false;
    w.frames(2);
    EXPECT_TRUE(until.finished());
    EXPECT_TRUE(whiles.finished());
    // The waiter started after the routine it waits for, so it goes on in the same pass.
    EXPECT_EQ(w.take(), (Events{"start", "#1", "frame 1", "#2", "frame 2", "#3", "until done",
                                "while done", "frame 3", "end", "after done", "#4"}));

    // Already true: no suspension at all.
    RoutineHandle at_once = runner->start_routine(runner->until(&flag));
    // Checked without running a frame: the body ran to its end inside start_routine.
    EXPECT_TRUE(at_once.finished());
    EXPECT_EQ(w.take(), (Events{"until done"}));
}

TEST_F(RoutineTest, StopsWithItsObjectButNotWithTheComponent) {
    RoutineHandle a = runner->start_routine(runner->frames(100));
    runner->set_enabled(false);
    w.frame();
    EXPECT_TRUE(a.running()) << "disabling the component leaves its routines alone";
    runner->object().set_active(false);
    // The stop takes effect inside set_active, before another frame runs.
    EXPECT_TRUE(a.stopped());
    runner->object().set_active(true);
    // Switching the object on again does not bring the routine back, so frame 2 adds just its
    // marker.
    w.frame();
    EXPECT_EQ(w.take(), (Events{"start", "#1", "frame 1", "#2"}));
}

TEST_F(RoutineTest, StopAllFromInsideARoutineAndStopByHandle) {
    RoutineHandle stopper = runner->start_routine(runner->stops_everything());
    RoutineHandle other = runner->start_routine(runner->frames(100));
    RoutineHandle by_handle = runner->start_routine(runner->frames(100));
    w.take();
    // Stopping by handle also works at once, without a frame in between.
    runner->stop_routine(by_handle);
    EXPECT_TRUE(by_handle.stopped());
    w.frames(3);
    EXPECT_TRUE(stopper.stopped());
    EXPECT_TRUE(other.stopped());
    // The stopper ran first this frame and stopped the other before its turn.
    EXPECT_EQ(w.take(), (Events{"#1", "stopping all", "still runs to its next wait", "#2", "#3"}));
    RoutineHandle().stop(); // an empty handle is harmless
}

TEST_F(RoutineTest, DestroyingItsOwnObjectStopsTheRoutine) {
    RoutineHandle h = runner->start_routine(runner->destroys_its_object());
    engine::Ref<Runner> ref(runner);
    w.frames(3);
    EXPECT_TRUE(h.stopped());
    // The raw runner pointer is no longer valid by now. The Ref turns false when its component is
    // gone, so it is the one to ask.
    EXPECT_FALSE(ref);
    EXPECT_EQ(w.take(), (Events{"#1", "#2", "#3"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
    engine::LogCapture log;
    runner->object().set_active(false);
    // Calling frames() only makes the routine. Its body waits for start_routine to accept it, so
    // after a refusal not even "start" is noted.
    RoutineHandle h = runner->start_routine(runner->frames(1));
    EXPECT_TRUE(h.stopped());
    EXPECT_EQ(log.count_containing("the object is inactive or being destroyed"), 1);
    EXPECT_TRUE(w.take().empty()) << "the routine never ran";
}

} // namespace
} // namespace enginetest
