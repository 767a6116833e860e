#pragma once
// A small synthesis toolkit: every sound of the game is built from these pieces in code
// (tones, sweeps, noise bursts, envelopes, filters and mixes), then turned into a clip.
// Signals are mono floats in -1..1 at one sample rate; operations on two signals expect
// the same rate (the first one's is kept).

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"

namespace audio::synth {

// Enough for effects and keeps clips small.
inline constexpr int kDefaultRate = 22050;

struct Signal {
    std::vector<float> samples;
    int sample_rate = kDefaultRate;

    float length() const { return static_cast<float>(samples.size()) / static_cast<float>(sample_rate); }
};

enum class Wave { Sine, Square, Saw, Triangle };

Signal silence(float seconds, int rate = kDefaultRate);
// A steady tone at `amplitude` (0..1).
Signal tone(float hz, float seconds, Wave wave = Wave::Sine, float amplitude = 1.0f,
            int rate = kDefaultRate);
// A tone whose frequency glides linearly from `from_hz` to `to_hz`.
Signal sweep(float from_hz, float to_hz, float seconds, Wave wave = Wave::Sine,
             float amplitude = 1.0f, int rate = kDefaultRate);
// White noise; the same seed gives the same burst.
Signal noise(float seconds, std::uint32_t seed, float amplitude = 1.0f, int rate = kDefaultRate);

// Attack, decay to the sustain level, hold, release over the signal's length (seconds;
// sustain 0..1). Phases longer than the signal are cut short.
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
};
void apply_envelope(Signal& signal, const Envelope& envelope);
// Exponential fade: the level falls to 1/e every `time_constant` seconds.
void apply_decay(Signal& signal, float time_constant);
void apply_gain(Signal& signal, float gain);
// One-pole filters: cheap, gentle slopes, good enough to darken noise or take the rumble off.
void low_pass(Signal& signal, float cutoff_hz);
void high_pass(Signal& signal, float cutoff_hz);
// Scales so the loudest sample reaches `peak` (silence stays silent).
void normalize(Signal& signal, float peak = 0.9f);

// Sums `b` times `gain_b` into a copy of `a`, starting `offset` seconds in; the result is
// as long as both need.
Signal mix(const Signal& a, const Signal& b, float gain_b = 1.0f, float offset = 0.0f);
Signal concat(const Signal& a, const Signal& b);

ClipHandle to_clip(const Signal& signal, std::string name);

} // namespace audio::synth
