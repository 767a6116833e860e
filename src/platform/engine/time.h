#pragma once
// Frame time, the time scale and the clocks behind them. The clock is injectable so that
// tests and headless runs step a virtual clock and get the same result every run.

#include <cstdint>

namespace engine {

// Seconds on some monotonic clock.
class Clock {
public:
    virtual ~Clock() = default;
    virtual double now_seconds() const = 0;
};

class SystemClock final : public Clock {
public:
    double now_seconds() const override;
};

// Moves only when told: advance() between frames.
class VirtualClock final : public Clock {
public:
    double now_seconds() const override { return now_; }
    void advance(double seconds) { now_ += seconds; }
    void set(double seconds) { now_ = seconds; }

private:
    double now_ = 0.0;
};

class Time {
public:
    static constexpr float kMaximumDelta = 1.0f / 3.0f;
    static constexpr float kDefaultFixedDelta = 0.02f;

    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }

    // Scaled frame time (capped). Inside physics-step callbacks this is the physics step:
    // steps are taken on scaled time, so each one is fixed_delta_time() of game time and
    // none are taken while the time scale is 0.
    float delta_time() const { return in_fixed_step_ ? fixed_delta_ : delta_; }
    float unscaled_delta_time() const { return unscaled_delta_; }
    // Exponentially smoothed scaled frame time, for display and gentle motion.
    float smooth_delta_time() const { return smooth_delta_; }
    float fixed_delta_time() const { return fixed_delta_; }
    void set_fixed_delta_time(float dt) { fixed_delta_ = dt > 0.0f ? dt : kDefaultFixedDelta; }
    // At most this many physics steps per frame; game time beyond them is dropped, so a
    // slow frame cannot snowball into ever more steps.
    int max_fixed_steps() const { return max_fixed_steps_; }
    void set_max_fixed_steps(int steps) { max_fixed_steps_ = steps < 1 ? 1 : steps; }

    // Scaled clock: seconds of game time since the engine started.
    double time() const { return time_; }
    // Real clock: seconds on the clock since the engine started (not capped, not scaled).
    double real_time() const { return real_time_; }
    // Game time the physics steps have reached.
    double fixed_time() const { return fixed_time_; }
    // Scaled seconds since the active scene finished loading.
    double time_since_scene_load() const { return time_ - scene_load_time_; }
    // Frames begun: 0 before the first run_frame, 1 during the first frame.
    std::int64_t frame_count() const { return frame_count_; }
    bool in_fixed_step() const { return in_fixed_step_; }

private:
    friend class Engine;
    // Reads the clock at the start of a frame: frame time, clocks and the frame count.
    void begin_frame(double now);
    void start(double now);
    // How many physics steps this frame takes (consumes the accumulated game time).
    int take_fixed_steps();

    double start_clock_ = 0.0;
    double last_clock_ = 0.0;
    double fixed_accumulator_ = 0.0;
    int max_fixed_steps_ = 8;
    float time_scale_ = 1.0f;
    float delta_ = 0.0f;
    float unscaled_delta_ = 0.0f;
    float smooth_delta_ = 0.0f;
    float fixed_delta_ = kDefaultFixedDelta;
    double time_ = 0.0;
    double real_time_ = 0.0;
    double fixed_time_ = 0.0;
    double scene_load_time_ = 0.0;
    std::int64_t frame_count_ = 0;
    bool in_fixed_step_ = false;
};

} // namespace engine
