#pragma once
// Internal: the engine's list of running routines and what each one waits for.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/engine/routine.h"

namespace engine {

class Component;
class Time;

namespace detail {

struct RoutineRecord {
    Routine::Handle handle;
    RoutineScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    RoutineState state = RoutineState::Running;
    bool resuming = false; // its code is on the stack right now
    // What it waits for, set by the awaitable when it suspends.
    WaitKind wait = WaitKind::Frame;
    bool wanted = true;
    std::int64_t wait_frame = 0; // frame in which it began waiting
    double until = 0.0;
    const std::function<bool()>* condition = nullptr;
    const RoutineRecord* awaited = nullptr;
};

} // namespace detail

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler() { stop_everything(); }
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine up to its first co_await and keeps it if it did not finish there.
    RoutineHandle start(Component& owner, Routine routine);
    void stop(detail::RoutineRecord& record);
    void stop_all(Component& owner);
    void stop_everything();

    // The routines phase: resumes every routine whose wait is over, in start order.
    void tick();

    const Time& time() const { return time_; }
    std::size_t running_count() const;

private:
    void resume(detail::RoutineRecord& record);
    void end(detail::RoutineRecord& record, RoutineState state);
    bool ready(const detail::RoutineRecord& record) const;

    const Time& time_;
    std::vector<std::shared_ptr<detail::RoutineRecord>> records_;
    std::vector<std::shared_ptr<detail::RoutineRecord>> pending_; // started during a tick
    bool ticking_ = false;
    bool dirty_ = false;
};

} // namespace engine
