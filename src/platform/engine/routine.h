#pragma once
// Resumable routines: C++20 coroutines owned by a component.
//
//     engine::Routine GameController::EndRoutine() {
//         co_await engine::wait_seconds(2.0f); // scaled time: stands still while paused
//         ShowResult();
//     }
//     start_routine(EndRoutine());
//
// A routine runs synchronously up to its first co_await when started, then resumes in the
// "routines and delayed calls" phase of the frame. Whatever it waits for, it is resumed at
// the earliest in the frame after the one in which it began waiting; wait_until, wait_while
// and wait_for do not suspend at all when their condition already holds.
//
// A routine stops (its frame is destroyed, locals included) when its component's object is
// deactivated or destroyed, or through stop_routine / stop_all_routines / RoutineHandle::stop.
// Disabling the component alone does not stop it. Stopping the routine that is running right
// now is safe: it goes on to its next co_await and is destroyed there.
//
// The coroutine frame and one small state record are allocated when the routine is created;
// waiting frames or seconds allocates nothing afterwards.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
class RoutineScheduler;

enum class RoutineState { Running, Finished, Stopped };

namespace detail {
struct RoutineRecord;
}

// The return type of a routine. Owns the coroutine until start_routine takes it; a routine
// that is never started is destroyed unrun.
class Routine {
public:
    struct promise_type {
        detail::RoutineRecord* record = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); } // no exceptions in game code
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }

private:
    friend class Component;
    friend class RoutineScheduler;
    explicit Routine(Handle h) : handle_(h) {}
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    Handle handle_;
};

// A small copyable handle to a started routine. An empty handle reads as stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;

    RoutineState state() const;
    bool running() const { return state() == RoutineState::Running; }
    bool finished() const { return state() == RoutineState::Finished; }
    bool stopped() const { return state() == RoutineState::Stopped; }
    // Stops the routine if it is still running.
    void stop() const;

    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return a.record_ == b.record_;
    }

private:
    friend class RoutineScheduler;
    friend struct WaitRoutine;
    explicit RoutineHandle(std::shared_ptr<detail::RoutineRecord> record)
        : record_(std::move(record)) {}
    std::shared_ptr<detail::RoutineRecord> record_;
};

namespace detail {

enum class WaitKind : std::uint8_t { Frame, ScaledTime, RealTime, Condition, Routine };

// Called by the awaitables when the routine suspends: records what it waits for.
void suspend_routine(Routine::Handle h, WaitKind kind, double seconds = 0.0,
                     const std::function<bool()>* condition = nullptr, bool wanted = true,
                     const RoutineRecord* awaited = nullptr);

} // namespace detail

// ---- awaitables (use them only inside a Routine) ----

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const { detail::suspend_routine(h, detail::WaitKind::Frame); }
    void await_resume() const noexcept {}
};

struct WaitSeconds {
    float seconds;
    bool real;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::suspend_routine(h, real ? detail::WaitKind::RealTime : detail::WaitKind::ScaledTime,
                                seconds);
    }
    void await_resume() const noexcept {}
};

struct WaitCondition {
    std::function<bool()> condition;
    bool wanted; // true: wait until the condition holds; false: while it holds
    bool await_ready() const { return !condition || condition() == wanted; }
    void await_suspend(Routine::Handle h) const {
        detail::suspend_routine(h, detail::WaitKind::Condition, 0.0, &condition, wanted);
    }
    void await_resume() const noexcept {}
};

struct WaitRoutine {
    RoutineHandle other;
    bool await_ready() const { return !other.running(); }
    void await_suspend(Routine::Handle h) const {
        detail::suspend_routine(h, detail::WaitKind::Routine, 0.0, nullptr, true,
                                other.record_.get());
    }
    void await_resume() const noexcept {}
};

// Resumes in the next frame.
inline NextFrame next_frame() { return {}; }
// Scaled game seconds: stands still while the time scale is 0. Zero or less waits one frame.
inline WaitSeconds wait_seconds(float seconds) { return {seconds, false}; }
// Real (unscaled) seconds: goes on under time scale 0.
inline WaitSeconds wait_real_seconds(float seconds) { return {seconds, true}; }
// Checked once per frame in the routines phase.
inline WaitCondition wait_until(std::function<bool()> condition) { return {std::move(condition), true}; }
inline WaitCondition wait_while(std::function<bool()> condition) { return {std::move(condition), false}; }
// Until the other routine has finished or was stopped. Checked as the routines phase reaches
// the waiter, so one started after the other goes on in the very pass in which it ends.
inline WaitRoutine wait_for(RoutineHandle other) { return {std::move(other)}; }

} // namespace engine
