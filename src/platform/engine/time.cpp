#include "platform/engine/time.h"

#include <chrono>

namespace engine {

namespace {
// Weight of the newest frame in the smoothed frame time.
constexpr float kSmoothing = 0.2f;
} // namespace

double SystemClock::now_seconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Time::start(double now) {
    start_clock_ = now;
    last_clock_ = now;
}

void Time::begin_frame(double now) {
    double elapsed = now - last_clock_;
    last_clock_ = now;
    if (elapsed < 0.0) elapsed = 0.0;
    if (elapsed > kMaximumDelta) elapsed = kMaximumDelta;
    unscaled_delta_ = static_cast<float>(elapsed);
    delta_ = unscaled_delta_ * time_scale_;
    smooth_delta_ = frame_count_ == 0 ? delta_ : smooth_delta_ + (delta_ - smooth_delta_) * kSmoothing;
    time_ += delta_;
    real_time_ = now - start_clock_;
    fixed_accumulator_ += delta_;
    ++frame_count_;
}

int Time::take_fixed_steps() {
    int steps = 0;
    // A little slack so that accumulated float steps do not lose a step to rounding.
    const double step = fixed_delta_;
    while (fixed_accumulator_ + 1e-7 >= step && steps < max_fixed_steps_) {
        fixed_accumulator_ -= step;
        ++steps;
    }
    if (steps == max_fixed_steps_ && fixed_accumulator_ >= step) fixed_accumulator_ = 0.0;
    if (fixed_accumulator_ < 0.0) fixed_accumulator_ = 0.0;
    return steps;
}

} // namespace engine
