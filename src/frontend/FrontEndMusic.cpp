#include "frontend/FrontEndMusic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/synth.h"

namespace front_end_music {
namespace {

constexpr double kTwoPi = 6.283185307179586;

enum class Instrument { Pad, Brass, Bass, Timpani, Kick, Snare, Crash };

float midi_hz(int note) { return 440.0f * std::pow(2.0f, static_cast<float>(note - 69) / 12.0f); }

// A mono float buffer that notes are added into; times in seconds.
class Score {
public:
    // `seconds` of music plus `tail` seconds where the last notes ring out.
    explicit Score(float seconds, float tail = 0.0f)
        : length_(static_cast<std::size_t>(std::lround(seconds * kMusicRate))),
          samples_(length_ + static_cast<std::size_t>(std::lround(tail * kMusicRate)), 0.0f) {}

    // For a loop: what rings past the end is added onto the start, which is what a player
    // hears as the loop comes round, so the seam is seamless.
    void fold_tail_onto_start() {
        for (std::size_t i = length_; i < samples_.size(); ++i) samples_[i - length_] += samples_[i];
        samples_.resize(length_);
    }

    void note(Instrument instrument, float start, float length, int midi, float gain) {
        switch (instrument) {
        case Instrument::Pad: tonal(start, length, midi_hz(midi), gain, 0.35f, 0.5f, 1400.0f, 0); break;
        case Instrument::Brass: tonal(start, length, midi_hz(midi), gain, 0.03f, 0.12f, 2600.0f, 1); break;
        case Instrument::Bass: tonal(start, length, midi_hz(midi), gain, 0.01f, 0.08f, 700.0f, 2); break;
        case Instrument::Timpani: drum(start, 1.2f, midi_hz(midi) * 1.6f, midi_hz(midi), 0.35f, gain, 0.15f); break;
        case Instrument::Kick: drum(start, 0.35f, 140.0f, 48.0f, 0.09f, gain, 0.0f); break;
        case Instrument::Snare: noise_hit(start, 0.25f, 0.06f, gain, 1800.0f, 0.55f); break;
        case Instrument::Crash: noise_hit(start, 2.0f, 0.6f, gain, 4000.0f, 0.0f); break;
        }
    }

    audio::ClipHandle finish(const char* name, float peak) {
        audio::synth::Signal s{std::move(samples_), kMusicRate};
        audio::synth::normalize(s, peak);
        return audio::synth::to_clip(s, name);
    }

    std::vector<float>& samples() { return samples_; }

private:
    // A pitched voice: two detuned oscillators through a one-pole low-pass, with attack
    // and release. kind 0: saw pad, 1: saw and square brass with vibrato, 2: triangle bass.
    void tonal(float start, float length, float hz, float gain, float attack, float release, float cutoff, int kind) {
        const int first = static_cast<int>(start * kMusicRate);
        const int held = static_cast<int>(length * kMusicRate);
        const int tail = static_cast<int>(release * kMusicRate);
        const int att = std::max(1, static_cast<int>(attack * kMusicRate));
        const float alpha = 1.0f - std::exp(static_cast<float>(-kTwoPi) * cutoff / kMusicRate);
        double pa = 0.0, pb = 0.37, lfo = 0.0;
        float lp = 0.0f;
        float pluck = 1.0f; // the bass's decay towards its held level
        const float pluck_step = std::exp(-1.0f / (0.6f * kMusicRate));
        const int n = held + tail;
        for (int i = 0; i < n; ++i) {
            const int at = first + i;
            if (at < 0) continue;
            if (at >= static_cast<int>(samples_.size())) break;
            float env = i < att ? static_cast<float>(i) / static_cast<float>(att) : 1.0f;
            if (i >= held) env *= 1.0f - static_cast<float>(i - held) / static_cast<float>(std::max(1, tail));
            float v = 0.0f;
            if (kind == 0) {
                v = static_cast<float>(2.0 * pa - 1.0) + static_cast<float>(2.0 * pb - 1.0);
                pa += hz * 1.003 / kMusicRate;
                pb += hz * 0.997 / kMusicRate;
            } else if (kind == 1) {
                // Vibrato from a triangle wave at 5.5 Hz, fading in over the first quarter second.
                lfo += 5.5 / kMusicRate;
                if (lfo >= 1.0) lfo -= 1.0;
                const double depth = 0.004 * std::min(1.0, i / 4000.0);
                const double vib = 1.0 + depth * (1.0 - 4.0 * std::fabs(lfo - 0.5));
                v = static_cast<float>(2.0 * pa - 1.0) + 0.6f * (pb < 0.5 ? 1.0f : -1.0f);
                pa += hz * vib / kMusicRate;
                pb += hz * vib / kMusicRate;
                env *= 1.0f + 0.25f * std::max(0.0f, 1.0f - static_cast<float>(i) / (0.08f * kMusicRate));
            } else {
                v = static_cast<float>(1.0 - 4.0 * std::fabs(pa - 0.5)) + 0.25f * (pa < 0.5 ? 1.0f : -1.0f);
                pa += hz / kMusicRate;
                env *= pluck * 0.6f + 0.4f;
                pluck *= pluck_step;
            }
            if (pa >= 1.0) pa -= 1.0;
            if (pb >= 1.0) pb -= 1.0;
            lp += alpha * (v - lp);
            samples_[static_cast<std::size_t>(at)] += gain * env * lp;
        }
    }

    // A pitch-dropping sine with an exponential decay and a little noise on the attack.
    void drum(float start, float length, float from_hz, float to_hz, float decay, float gain, float skin) {
        const int first = static_cast<int>(start * kMusicRate);
        const int n = static_cast<int>(length * kMusicRate);
        double phase = 0.0;
        // Exponential curves as running products: one multiply a sample each.
        float glide = 1.0f, env = 1.0f, hiss_env = 1.0f;
        const float glide_step = std::exp(-1.0f / (0.04f * kMusicRate));
        const float env_step = std::exp(-1.0f / (decay * kMusicRate));
        const float hiss_step = std::exp(-1.0f / (0.02f * kMusicRate));
        for (int i = 0; i < n; ++i) {
            const int at = first + i;
            if (at >= static_cast<int>(samples_.size())) break;
            const float hz = to_hz + (from_hz - to_hz) * glide;
            phase += hz / kMusicRate;
            if (phase >= 1.0) phase -= 1.0;
            const float hiss = skin * next_noise() * hiss_env;
            if (at >= 0)
                samples_[static_cast<std::size_t>(at)] +=
                    gain * env * (static_cast<float>(std::sin(kTwoPi * phase)) + hiss);
            glide *= glide_step;
            env *= env_step;
            hiss_env *= hiss_step;
        }
    }

    // Noise above `high_pass_hz` with an exponential decay; `body` adds a short tone (snare).
    void noise_hit(float start, float length, float decay, float gain, float high_pass_hz, float body) {
        const int first = static_cast<int>(start * kMusicRate);
        const int n = static_cast<int>(length * kMusicRate);
        const float alpha = 1.0f - std::exp(static_cast<float>(-kTwoPi) * high_pass_hz / kMusicRate);
        float low = 0.0f;
        float env = 1.0f, body_env = body;
        const float env_step = std::exp(-1.0f / (decay * kMusicRate));
        const float body_step = std::exp(-1.0f / (0.03f * kMusicRate));
        for (int i = 0; i < n; ++i) {
            const int at = first + i;
            if (at >= static_cast<int>(samples_.size())) break;
            const float w = next_noise();
            low += alpha * (w - low);
            // The snare's drum body: only its first 0.15 s are worth a sine.
            const float tonal = i < kMusicRate / 6 ? body_env * static_cast<float>(std::sin(kTwoPi * 190.0 * i / kMusicRate)) : 0.0f;
            if (at >= 0) samples_[static_cast<std::size_t>(at)] += gain * ((w - low) * env + tonal);
            env *= env_step;
            body_env *= body_step;
        }
    }

    float next_noise() {
        seed_ ^= seed_ << 13;
        seed_ ^= seed_ >> 17;
        seed_ ^= seed_ << 5;
        return static_cast<float>(seed_ & 0xFFFF) / 32768.0f - 1.0f;
    }

    std::size_t length_;
    std::vector<float> samples_;
    std::uint32_t seed_ = 0x9E3779B9u;
};

struct Chord {
    int root; // midi of the bass root
    int third;
    int fifth;
};

// D minor family (roots around D3).
constexpr Chord kDm{50, 53, 57}, kBb{46, 50, 53}, kF{53, 57, 60}, kC{48, 52, 55}, kA{45, 49, 52},
    kGm{43, 46, 50};
// C minor family.
constexpr Chord kCm{48, 51, 55}, kAb{44, 48, 51}, kEb{51, 55, 58}, kG{43, 47, 50};

struct Note {
    int midi; // 0: rest
    float beats;
};

// Pads hold the chord, the bass walks root and fifth in eighths.
void accompany(Score& s, const Chord& c, float bar_start, float beat, float pad_gain, float bass_gain) {
    for (int n : {c.root + 12, c.third + 12, c.fifth + 12}) s.note(Instrument::Pad, bar_start, beat * 4.0f, n, pad_gain);
    if (bass_gain <= 0.0f) return;
    const int pattern[8] = {0, 0, 7, 0, 0, 0, 7, 12};
    for (int i = 0; i < 8; ++i)
        s.note(Instrument::Bass, bar_start + beat * 0.5f * static_cast<float>(i), beat * 0.4f,
               c.root - 12 + pattern[i], bass_gain);
}

// A march beat: kick on 1 and 3, snare on 2 and 4 with a ruff before 4.
void march(Score& s, float bar_start, float beat, float gain, bool ruffs) {
    s.note(Instrument::Kick, bar_start, 0, 0, gain);
    s.note(Instrument::Kick, bar_start + 2.0f * beat, 0, 0, gain);
    s.note(Instrument::Snare, bar_start + beat, 0, 0, gain * 0.7f);
    s.note(Instrument::Snare, bar_start + 3.0f * beat, 0, 0, gain * 0.7f);
    if (ruffs) {
        s.note(Instrument::Snare, bar_start + 2.5f * beat, 0, 0, gain * 0.3f);
        s.note(Instrument::Snare, bar_start + 2.75f * beat, 0, 0, gain * 0.4f);
        s.note(Instrument::Snare, bar_start + 3.5f * beat, 0, 0, gain * 0.35f);
    }
}

float play_line(Score& s, Instrument instrument, const std::vector<Note>& line, float start, float beat, float gain) {
    float t = start;
    for (const Note& n : line) {
        if (n.midi > 0) s.note(instrument, t, n.beats * beat * 0.92f, n.midi, gain);
        t += n.beats * beat;
    }
    return t;
}

// A melody bar made of the chord's tones an octave or two up: a call, an answer, a close.
std::vector<Note> motif_bar(const Chord& c, int shape) {
    const int r = c.root + 24, t = c.third + 24, f = c.fifth + 12;
    switch (shape % 3) {
    case 0: return {{f, 1.0f}, {r, 0.5f}, {t, 0.5f}, {r, 1.5f}, {f, 0.5f}};
    case 1: return {{t, 1.5f}, {r, 0.5f}, {f + 12, 1.0f}, {t, 1.0f}};
    default: return {{r, 3.0f}, {0, 1.0f}};
    }
}

} // namespace

audio::ClipHandle menu_theme_a() {
    constexpr float kBeat = 60.0f / 96.0f;
    constexpr int kBars = 12;
    Score s(kBeat * 4.0f * kBars, 2.0f);
    const Chord chords[kBars] = {kDm, kBb, kF, kC, kDm, kBb, kC, kA, kDm, kBb, kC, kDm};
    for (int b = 0; b < kBars; ++b) {
        const float at = kBeat * 4.0f * static_cast<float>(b);
        accompany(s, chords[b], at, kBeat, 0.10f, 0.22f);
        march(s, at, kBeat, 0.5f, b % 4 == 3);
    }
    s.note(Instrument::Timpani, 0.0f, 0, 38, 0.5f);
    s.note(Instrument::Timpani, kBeat * 32.0f, 0, 38, 0.5f);
    const std::vector<Note> melody = {
        {69, 1}, {74, 1.5f}, {76, 0.5f}, {77, 1},   // Dm
        {77, 1.5f}, {76, 0.5f}, {74, 1}, {77, 1},   // Bb
        {72, 2}, {69, 1}, {72, 1},                  // F
        {76, 2}, {74, 1}, {72, 1},                  // C
        {69, 1}, {74, 1.5f}, {76, 0.5f}, {77, 1},   // Dm
        {79, 1.5f}, {77, 0.5f}, {74, 1}, {70, 1},   // Bb
        {72, 1}, {76, 1}, {79, 2},                  // C
        {76, 2}, {73, 1}, {69, 1},                  // A
        {74, 0.5f}, {74, 0.5f}, {74, 0.5f}, {77, 0.5f}, {81, 2}, // Dm
        {79, 1}, {77, 1}, {74, 2},                  // Bb
        {76, 1}, {79, 1}, {76, 1}, {72, 1},         // C
        {74, 3}, {0, 1},                            // Dm
    };
    play_line(s, Instrument::Brass, melody, 0.0f, kBeat, 0.16f);
    s.fold_tail_onto_start();
    return s.finish("menu_theme_a", 0.8f);
}

audio::ClipHandle menu_theme_b() {
    constexpr float kBeat = 0.5f; // 120 a minute
    constexpr int kBars = 16;
    Score s(kBeat * 4.0f * kBars, 2.0f);
    const Chord chords[kBars] = {kCm, kAb, kEb, kBb, kCm, kAb, kBb, kG, kAb, kBb, kCm, kCm, kAb, kBb, kG, kCm};
    for (int b = 0; b < kBars; ++b) {
        const float at = kBeat * 4.0f * static_cast<float>(b);
        accompany(s, chords[b], at, kBeat, 0.09f, 0.24f);
        march(s, at, kBeat, 0.55f, true);
        // Eighth-note snare drive in the second half.
        if (b >= 8)
            for (int i = 0; i < 8; i += 2) s.note(Instrument::Snare, at + kBeat * 0.5f * static_cast<float>(i + 1), 0, 0, 0.12f);
        const int shape = (b % 4 == 3) ? 2 : b % 2;
        play_line(s, Instrument::Brass, motif_bar(chords[b], shape), at, kBeat, 0.15f);
    }
    s.note(Instrument::Crash, 0.0f, 0, 0, 0.25f);
    s.note(Instrument::Crash, kBeat * 32.0f, 0, 0, 0.25f);
    s.fold_tail_onto_start();
    return s.finish("menu_theme_b", 0.8f);
}

audio::ClipHandle menu_ambience() {
    constexpr float kLoop = 8.0f;
    constexpr float kFade = 1.0f;
    Score s(kLoop + kFade); // its own crossfade below: the wind has no natural end to fold
    // A low drone on A with its fifth, swelling twice per loop.
    for (int n : {33, 40, 45}) s.note(Instrument::Pad, 0.0f, kLoop + kFade, n, 0.1f);
    std::vector<float>& v = s.samples();
    // Wind: noise, heavily darkened, breathing in whole cycles of the loop.
    std::uint32_t seed = 12345u;
    float lp1 = 0.0f, lp2 = 0.0f;
    const float alpha = 1.0f - std::exp(static_cast<float>(-kTwoPi) * 300.0f / kMusicRate);
    for (std::size_t i = 0; i < v.size(); ++i) {
        seed = seed * 1664525u + 1013904223u;
        const float w = static_cast<float>(seed >> 16) / 32768.0f - 1.0f;
        lp1 += alpha * (w - lp1);
        lp2 += alpha * (lp1 - lp2);
        const double t = static_cast<double>(i) / kMusicRate;
        const float gust = 0.6f + 0.4f * static_cast<float>(std::sin(kTwoPi * 2.0 * t / kLoop));
        v[i] += 1.6f * gust * lp2;
    }
    // Fold the overhang back over the start so the loop point is seamless.
    const std::size_t loop = static_cast<std::size_t>(kLoop * kMusicRate);
    const std::size_t fade = static_cast<std::size_t>(kFade * kMusicRate);
    for (std::size_t i = 0; i < fade && loop + i < v.size(); ++i) {
        const float k = static_cast<float>(i) / static_cast<float>(fade);
        v[i] = v[i] * k + v[loop + i] * (1.0f - k);
    }
    v.resize(loop);
    return s.finish("menu_ambience", 0.3f);
}

audio::ClipHandle cutscene_theme() {
    constexpr float kBeat = 0.65f;
    constexpr int kBars = 20; // 80 beats: 52 s
    Score s(kBeat * 4.0f * kBars);
    const Chord chords[kBars] = {kDm, kDm, kBb, kA,  kDm, kGm, kBb, kA,  kDm, kBb,
                                 kF,  kC,  kDm, kBb, kC,  kA,  kDm, kBb, kA,  kDm};
    for (int b = 0; b < kBars; ++b) {
        const float at = kBeat * 4.0f * static_cast<float>(b);
        const bool intro = b < 4, build = b >= 4 && b < 12, finale = b >= 19;
        accompany(s, chords[b], at, kBeat, intro ? 0.07f : 0.1f, intro ? 0.0f : 0.2f);
        if (intro) {
            // Distant timpani on the first and third beats.
            s.note(Instrument::Timpani, at, 0, chords[b].root - 12, 0.45f);
            s.note(Instrument::Timpani, at + 2.0f * kBeat, 0, chords[b].root - 12, 0.25f);
        } else if (build) {
            s.note(Instrument::Kick, at, 0, 0, 0.4f);
            s.note(Instrument::Snare, at + 3.0f * kBeat, 0, 0, 0.25f);
            // Low brass: the motif in long notes.
            play_line(s, Instrument::Brass, {{chords[b].fifth, 2.0f}, {chords[b].root + 12, 2.0f}}, at, kBeat, 0.14f);
        } else if (!finale) {
            march(s, at, kBeat, 0.5f, true);
            const int shape = (b % 4 == 3) ? 2 : b % 2;
            play_line(s, Instrument::Brass, motif_bar(chords[b], shape), at, kBeat, 0.16f);
        } else {
            s.note(Instrument::Crash, at, 0, 0, 0.3f);
            s.note(Instrument::Timpani, at, 0, 38, 0.6f);
            s.note(Instrument::Brass, at, kBeat * 3.5f, 74, 0.16f);
            s.note(Instrument::Brass, at, kBeat * 3.5f, 69, 0.12f);
        }
        if (b == 4 || b == 12) s.note(Instrument::Crash, at, 0, 0, 0.25f);
    }
    // A soft fade over the last two seconds.
    std::vector<float>& v = s.samples();
    const std::size_t fade = 2 * kMusicRate;
    for (std::size_t i = 0; i < fade && i < v.size(); ++i) v[v.size() - 1 - i] *= static_cast<float>(i) / fade;
    return s.finish("cutscene_theme", 0.8f);
}

} // namespace front_end_music
