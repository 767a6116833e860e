/*
 * Generates mono signals sample by sample and shapes them into sounds. The generators, mix and
 * concat return new signals, while the envelope, decay, gain, filter and normalize steps rewrite
 * the samples in place. Nothing limits the sums mix produces, so normalize belongs after the last
 * mix or filter, just before to_clip. No state is kept between calls, so equal arguments give
 * equal signals.
 */
#include "platform/audio/synth.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/math.h"

namespace audio::synth {
namespace {

// Rounds to the nearest sample: 0.5 s at 22050 Hz gives 11025. Zero or negative lengths give 0
// instead of wrapping to a huge unsigned size.
std::size_t sample_count(float seconds, int rate) {
    return seconds > 0.0f ? static_cast<std::size_t>(std::lround(seconds * static_cast<float>(rate)))
                          : 0;
}

// One cycle of `wave` at phase 0..1.
float wave_at(Wave wave, double phase) {
    switch (wave) {
    case Wave::Square: return phase < 0.5 ? 1.0f : -1.0f;
    case Wave::Saw: return static_cast<float>(2.0 * phase - 1.0);
    // Rises from -1 at phase 0 through 0 at 0.25 to 1 at 0.5, then falls back.
    case Wave::Triangle: return static_cast<float>(1.0 - 4.0 * std::fabs(phase - 0.5));
    case Wave::Sine: break;
    }
    return static_cast<float>(std::sin(2.0 * 3.14159265358979323846 * phase));
}

// Adds up phase step by step instead of computing it from the time, so the wave stays continuous
// while the frequency glides.
Signal oscillate(float from_hz, float to_hz, float seconds, Wave wave, float amplitude, int rate) {
    Signal out{std::vector<float>(sample_count(seconds, rate)), rate};
    const std::size_t n = out.samples.size();
    double phase = 0.0;
    for (std::size_t i = 0; i < n; ++i) {
        out.samples[i] = amplitude * wave_at(wave, phase);
        // Runs from 0 at the first sample to 1 at the last; a single sample would divide by zero.
        double t = n > 1 ? static_cast<double>(i) / static_cast<double>(n - 1) : 0.0;
        double hz = from_hz + (to_hz - from_hz) * t;
        phase += hz / rate;
        // Keeps the phase in the one cycle wave_at expects; floor also wraps negative steps, -0.25
        // becoming 0.75.
        phase -= std::floor(phase);
    }
    return out;
}

} // namespace

Signal silence(float seconds, int rate) { return Signal{std::vector<float>(sample_count(seconds, rate)), rate}; }

Signal tone(float hz, float seconds, Wave wave, float amplitude, int rate) {
    return oscillate(hz, hz, seconds, wave, amplitude, rate);
}

Signal sweep(float from_hz, float to_hz, float seconds, Wave wave, float amplitude, int rate) {
    return oscillate(from_hz, to_hz, seconds, wave, amplitude, rate);
}

Signal noise(float seconds, std::uint32_t seed, float amplitude, int rate) {
    Signal out{std::vector<float>(sample_count(seconds, rate)), rate};
    std::uint32_t state = seed ? seed : 0x9E3779B9u; // xorshift stalls at zero
    for (float& s : out.samples) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        // Dividing the 32-bit state by 2^31 gives 0..2, which the subtraction centres on zero.
        s = amplitude * (static_cast<float>(state) / 2147483648.0f - 1.0f);
    }
    return out;
}

void apply_envelope(Signal& signal, const Envelope& e) {
    const float rate = static_cast<float>(signal.sample_rate);
    const float total = signal.length();
    const float release_start = std::max(0.0f, total - e.release);
    for (std::size_t i = 0; i < signal.samples.size(); ++i) {
        float t = static_cast<float>(i) / rate;
        float level;
        // With a zero attack or decay its branch is never taken, so neither division sees zero.
        if (t < e.attack) level = t / e.attack;
        else if (t < e.attack + e.decay) level = 1.0f + (e.sustain - 1.0f) * (t - e.attack) / e.decay;
        else level = e.sustain;
        // The release scales whatever level the earlier phases gave, so it may overlap them. In a
        // 0.18 s signal with a 0.04 s release, the factor at 0.16 s is 0.5.
        if (t >= release_start && e.release > 0.0f)
            level *= engine::clamp01((total - t) / e.release);
        signal.samples[i] *= level;
    }
}

void apply_decay(Signal& signal, float time_constant) {
    if (time_constant <= 0.0f) return;
    // The per-sample factor: multiplied in once for each sample of `time_constant` seconds, it
    // comes to 1/e, which saves an exp call per sample.
    const float step = std::exp(-1.0f / (time_constant * static_cast<float>(signal.sample_rate)));
    float level = 1.0f;
    for (float& s : signal.samples) {
        s *= level;
        level *= step;
    }
}

void apply_gain(Signal& signal, float gain) {
    for (float& s : signal.samples) s *= gain;
}

void low_pass(Signal& signal, float cutoff_hz) {
    if (cutoff_hz <= 0.0f) return;
    const float dt = 1.0f / static_cast<float>(signal.sample_rate);
    const float rc = 1.0f / (2.0f * engine::kPi * cutoff_hz);
    const float alpha = dt / (rc + dt);
    float y = 0.0f;
    // Each output moves a fraction alpha towards the input; a 700 Hz cutoff at 22050 Hz gives
    // about 0.17.
    for (float& s : signal.samples) {
        y += alpha * (s - y);
        s = y;
    }
}

void high_pass(Signal& signal, float cutoff_hz) {
    if (cutoff_hz <= 0.0f) return;
    const float dt = 1.0f / static_cast<float>(signal.sample_rate);
    const float rc = 1.0f / (2.0f * engine::kPi * cutoff_hz);
    const float alpha = rc / (rc + dt);
    float y = 0.0f, previous = 0.0f;
    for (float& s : signal.samples) {
        y = alpha * (y + s - previous);
        // The input must be saved before `s` is overwritten, since the next step needs the
        // unfiltered difference.
        previous = s;
        s = y;
    }
}

void normalize(Signal& signal, float peak) {
    float loudest = 0.0f;
    for (float s : signal.samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest > 0.0f) apply_gain(signal, peak / loudest);
}

Signal mix(const Signal& a, const Signal& b, float gain_b, float offset) {
    Signal out = a;
    // The offset is counted at the rate of `a`, and a negative one starts at 0. If it lies past
    // the end of `a`, the resize fills the gap with silence.
    const std::size_t start = sample_count(offset, a.sample_rate);
    if (out.samples.size() < start + b.samples.size()) out.samples.resize(start + b.samples.size());
    for (std::size_t i = 0; i < b.samples.size(); ++i) out.samples[start + i] += gain_b * b.samples[i];
    return out;
}

Signal concat(const Signal& a, const Signal& b) {
    Signal out = a;
    out.samples.insert(out.samples.end(), b.samples.begin(), b.samples.end());
    return out;
}

ClipHandle to_clip(const Signal& signal, std::string name) {
    return make_clip(std::move(name), signal.samples, signal.sample_rate, 1);
}

} // namespace audio::synth
