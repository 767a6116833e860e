/*
 * Drives coroutines frame by frame through a shared record per routine, which holds the handle,
 * the state and the wait. start() takes the coroutine, links promise and record, and runs it to
 * its first suspension. There the awaitable calls suspend_routine(), which writes the wait into
 * the record; tick() later tests it with ready() and calls resume(). Finishing and stopping both
 * go through end(), which destroys the frame, while handles can still read the final state from
 * the record.
 */
#include "platform/engine/routine.h"

#include <algorithm>

#include "platform/engine/component.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/time.h"

namespace engine {

using detail::RoutineRecord;
using detail::WaitKind;

// ---- Routine and RoutineHandle ----

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // The coroutine held so far is destroyed, and the source is emptied so that its destructor
        // does not destroy the same frame twice.
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

RoutineState RoutineHandle::state() const {
    return record_ ? record_->state : RoutineState::Stopped;
}

void RoutineHandle::stop() const {
    if (record_ && record_->state == RoutineState::Running && record_->scheduler)
        record_->scheduler->stop(*record_);
}

namespace detail {

void suspend_routine(Routine::Handle h, WaitKind kind, double seconds,
                     const std::function<bool()>* condition, bool wanted,
                     const RoutineRecord* awaited) {
    RoutineRecord* r = h.promise().record;
    if (!r) return; // not started through start_routine: nothing will resume it
    const Time& time = r->scheduler->time();
    r->wait = kind;
    r->wait_frame = time.frame_count();
    r->condition = condition;
    r->wanted = wanted;
    r->awaited = awaited;
    // The deadline is absolute: waiting 2 seconds at scaled time 10.5 sets until to 12.5, and
    // ready() compares the clock with that.
    if (kind == WaitKind::ScaledTime) r->until = time.time() + seconds;
    else if (kind == WaitKind::RealTime) r->until = time.real_time() + seconds;
}

} // namespace detail

// ---- scheduler ----

RoutineHandle RoutineScheduler::start(Component& owner, Routine routine) {
    auto record = std::make_shared<RoutineRecord>();
    record->handle = routine.release();
    // Must be set before the first resume, because suspend_routine() finds the record only through
    // the promise.
    record->handle.promise().record = record.get();
    record->scheduler = this;
    record->owner = &owner;
    record->wait_frame = time_.frame_count();
    ++owner.routine_count_;
    (ticking_ ? pending_ : records_).push_back(record);
    resume(*record);
    if (record->state != RoutineState::Running) dirty_ = true;
    return RoutineHandle(std::move(record));
}

// May run twice for one routine: a stop from within its own code settles state and owner count
// here, then resume() calls again to destroy the frame.
void RoutineScheduler::end(RoutineRecord& r, RoutineState state) {
    if (r.state == RoutineState::Running) {
        r.state = state;
        if (r.owner) --r.owner->routine_count_;
        r.owner = nullptr;
        dirty_ = true;
    }
    // A routine whose code is on the stack is destroyed by resume() when it suspends.
    if (!r.resuming && r.handle) {
        Routine::Handle h = r.handle;
        // Cleared before destroy(), since destructors of the routine's locals can call back into
        // end() and must not find the handle again.
        r.handle = nullptr;
        h.destroy();
    }
}

void RoutineScheduler::stop(RoutineRecord& r) { end(r, RoutineState::Stopped); }

void RoutineScheduler::stop_all(Component& owner) {
    if (owner.routine_count_ == 0) return;
    for (auto* list : {&records_, &pending_})
        for (std::size_t i = 0; i < list->size() && owner.routine_count_ > 0; ++i) {
            RoutineRecord& r = *(*list)[i];
            if (r.owner == &owner && r.state == RoutineState::Running) stop(r);
        }
}

void RoutineScheduler::stop_everything() {
    for (auto* list : {&records_, &pending_})
        for (std::size_t i = 0; i < list->size(); ++i) stop(*(*list)[i]);
    records_.clear();
    pending_.clear();
}

void RoutineScheduler::resume(RoutineRecord& r) {
    r.resuming = true;
    r.wait = WaitKind::Frame; // an awaitable of ours overwrites it when the routine suspends
    r.condition = nullptr;
    r.awaited = nullptr;
    r.wait_frame = time_.frame_count();
    r.handle.resume();
    r.resuming = false;
    // The final suspend keeps a completed frame alive, so done() can be asked here and end() has
    // to destroy it.
    if (r.state == RoutineState::Running && r.handle.done()) end(r, RoutineState::Finished);
    else if (r.state != RoutineState::Running) end(r, r.state); // stopped while running
}

bool RoutineScheduler::ready(const RoutineRecord& r) const {
    // With wait_frame 7, nothing is ready in frame 7 and the wait is first tested in frame 8, even
    // for zero seconds.
    if (time_.frame_count() <= r.wait_frame) return false;
    switch (r.wait) {
    case WaitKind::Frame: return true;
    case WaitKind::ScaledTime: return time_.time() >= r.until;
    case WaitKind::RealTime: return time_.real_time() >= r.until;
    // The condition lives in the awaitable inside the suspended frame, so the pointer holds until
    // the routine resumes or is destroyed.
    case WaitKind::Condition: return !r.condition || (*r.condition)() == r.wanted;
    case WaitKind::Routine: return !r.awaited || r.awaited->state != RoutineState::Running;
    }
    return true;
}

void RoutineScheduler::tick() {
    if (ticking_) return;
    ticking_ = true;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        RoutineRecord& r = *records_[i];
        if (r.state != RoutineState::Running || r.resuming || !ready(r)) continue;
        resume(r);
    }
    ticking_ = false;
    if (dirty_) {
        std::erase_if(records_, [](const auto& r) { return r->state != RoutineState::Running; });
        dirty_ = false;
    }
    // Routines started during the pass have already run to their first suspension; those that
    // ended meanwhile are dropped here.
    for (auto& r : pending_)
        if (r->state == RoutineState::Running) records_.push_back(std::move(r));
    pending_.clear();
}

std::size_t RoutineScheduler::running_count() const {
    std::size_t n = 0;
    for (auto* list : {&records_, &pending_})
        for (const auto& r : *list) n += r->state == RoutineState::Running;
    return n;
}

} // namespace engine
