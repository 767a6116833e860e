// The worker thread that plays the ad network, and the event queue it posts to. The worker
// only waits and hands closures over; the closures run on the main thread at the drain.
// Its clock is the wall clock, or the run's own clock when told to follow it: then time
// moves only when the main thread says so, and each step waits until the worker has
// handed over everything due, so answers land on the same frame on any machine.

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

#include "platform/adsdk/sdk_state.h"

namespace adsdk {

namespace {

using Clock = std::chrono::steady_clock;

double wall_seconds() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

Clock::time_point wall_time_point(double seconds) {
    return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds)));
}

struct Job {
    double due = 0.0; // seconds on the network's clock
    long order = 0;
    std::function<void()> event;
};

struct LaterFirst {
    bool operator()(const Job& a, const Job& b) const {
        return a.due != b.due ? a.due > b.due : a.order > b.order;
    }
};

class Network {
public:
    ~Network() { stop(); }

    void post(std::function<void()> event) {
        std::lock_guard lock(mutex_);
        events_.push_back(std::move(event));
    }

    void post_after(float seconds, std::function<void()> event) {
        std::lock_guard lock(mutex_);
        if (!worker_.joinable()) {
            stopping_ = false;
            worker_ = std::thread([this] { run(); });
        }
        jobs_.push(Job{now_locked() + std::max(seconds, 0.0f), next_order_++, std::move(event)});
        wake_.notify_all();
    }

    void follow_run_clock(bool on) {
        std::lock_guard lock(mutex_);
        following_ = on;
        run_now_ = 0.0;
    }

    bool following_run_clock() {
        std::lock_guard lock(mutex_);
        return following_;
    }

    void advance_run_clock(double now) {
        std::unique_lock lock(mutex_);
        if (!following_) return;
        run_now_ = std::max(run_now_, now);
        wake_.notify_all();
        idle_.wait(lock, [&] { return !worker_.joinable() || jobs_.empty() || jobs_.top().due > run_now_; });
    }

    std::vector<std::function<void()>> take_events() {
        std::lock_guard lock(mutex_);
        std::vector<std::function<void()>> taken(std::make_move_iterator(events_.begin()),
                                                 std::make_move_iterator(events_.end()));
        events_.clear();
        return taken;
    }

    void wait_idle() {
        std::unique_lock lock(mutex_);
        const double now = now_locked();
        idle_.wait(lock, [&] { return jobs_.empty() || jobs_.top().due > now; });
    }

    void stop() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            wake_.notify_all();
        }
        if (worker_.joinable()) worker_.join();
        std::lock_guard lock(mutex_);
        jobs_ = {};
        events_.clear();
    }

private:
    double now_locked() const { return following_ ? run_now_ : wall_seconds(); }

    void run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (jobs_.empty()) {
                wake_.wait(lock);
                continue;
            }
            const double due = jobs_.top().due;
            if (now_locked() < due) {
                if (following_) wake_.wait(lock); // until the run's clock moves on
                else wake_.wait_until(lock, wall_time_point(due));
                continue;
            }
            // Moved out under the lock: the closure goes straight to the queue.
            events_.push_back(std::move(const_cast<Job&>(jobs_.top()).event));
            jobs_.pop();
            idle_.notify_all();
        }
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::priority_queue<Job, std::vector<Job>, LaterFirst> jobs_;
    std::deque<std::function<void()>> events_;
    std::thread worker_;
    bool stopping_ = false;
    bool following_ = false;
    double run_now_ = 0.0; // the run's clock, while following it
    long next_order_ = 0;
};

Network& network() {
    static Network n;
    return n;
}

} // namespace

void detail::post(std::function<void()> event) { network().post(std::move(event)); }

void detail::post_after(float seconds, std::function<void()> event) {
    network().post_after(seconds, std::move(event));
}

void detail::stop_worker() { network().stop(); }

void wait_worker_idle() { network().wait_idle(); }

void follow_run_clock(bool on) { network().follow_run_clock(on); }

bool following_run_clock() { return network().following_run_clock(); }

void advance_run_clock(double now) { network().advance_run_clock(now); }

int drain_events() {
    int ran = 0;
    // Events may queue more (a failed show, a close); those wait for the next drain.
    for (std::function<void()>& event : network().take_events()) {
        event();
        ++ran;
    }
    return ran;
}

} // namespace adsdk
