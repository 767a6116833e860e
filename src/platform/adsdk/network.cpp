// The worker thread that plays the ad network, and the event queue it posts to. The worker
// only waits and hands closures over; the closures run on the main thread at the drain.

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

struct Job {
    Clock::time_point due;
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
        auto delay = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(std::max(seconds, 0.0f)));
        jobs_.push(Job{Clock::now() + delay, next_order_++, std::move(event)});
        wake_.notify_all();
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
        Clock::time_point now = Clock::now();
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
    void run() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            if (jobs_.empty()) {
                wake_.wait(lock);
                continue;
            }
            Clock::time_point due = jobs_.top().due;
            if (Clock::now() < due) {
                wake_.wait_until(lock, due);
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
