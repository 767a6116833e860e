#pragma once
// The run's clock, stopped while the app is in the background: the time spent there is
// taken out, so the first frame back is an ordinary frame and nothing in the game jumps
// (no 1/3 s step of physics, no timer running out behind the player's back).

#include "platform/engine/time.h"

namespace app {

class SuspendableClock : public engine::Clock {
public:
    explicit SuspendableClock(const engine::Clock& inner) : inner_(inner) {}
    double now_seconds() const override { return (stopped_ ? stopped_at_ : inner_.now_seconds()) - lost_; }
    void stop() {
        if (stopped_) return;
        stopped_ = true;
        stopped_at_ = inner_.now_seconds();
    }
    void go_on() {
        if (!stopped_) return;
        stopped_ = false;
        lost_ += inner_.now_seconds() - stopped_at_;
    }

private:
    const engine::Clock& inner_;
    bool stopped_ = false;
    double stopped_at_ = 0.0;
    double lost_ = 0.0;
};

} // namespace app
