// The synthesis toolkit: lengths, envelopes and mixing, and the stock sounds it builds.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_library.h"
#include "platform/audio/synth.h"
#include "platform/audio/synth_sounds.h"

namespace {

namespace synth = audio::synth;

// The largest distance from zero in either direction, or 0 for a signal without samples.
float peak(const synth::Signal& s) {
    float p = 0.0f;
    for (float v : s.samples) p = std::max(p, std::fabs(v));
    return p;
}

TEST(Synth, PiecesHaveTheirLengthsAndLevels) {
    // Half a second at 1000 samples a second gives 500 samples. A square wave sits at plus or
    // minus its level, so the peak is exactly 0.5.
    synth::Signal t = synth::tone(100.0f, 0.5f, synth::Wave::Square, 0.5f, 1000);
    EXPECT_EQ(t.samples.size(), 500u);
    EXPECT_FLOAT_EQ(peak(t), 0.5f);
    synth::Signal n = synth::noise(0.1f, 7, 1.0f, 1000);
    // The same seed must give the same noise, sample for sample, and another seed a different one.
    EXPECT_EQ(n.samples, synth::noise(0.1f, 7, 1.0f, 1000).samples);
    EXPECT_NE(n.samples, synth::noise(0.1f, 8, 1.0f, 1000).samples);

    synth::Signal e = synth::tone(50.0f, 1.0f, synth::Wave::Square, 1.0f, 1000);
    // Attack and decay end by sample 200 and the release starts at 800, so sample 500 lies in the
    // sustain at 0.5 and sample 999 is almost at the end of the release.
    synth::apply_envelope(e, {0.1f, 0.1f, 0.5f, 0.2f});
    EXPECT_FLOAT_EQ(std::fabs(e.samples[0]), 0.0f);       // attack starts silent
    EXPECT_NEAR(std::fabs(e.samples[500]), 0.5f, 1e-5f);  // sustain
    EXPECT_LT(std::fabs(e.samples[999]), 0.01f);          // released

    // The tone starts at 0.2 s, sample 200, and runs for 500 more, past the 100 samples of
    // silence. A gain of 2 lifts its peak from 0.5 to 1.
    synth::Signal m = synth::mix(synth::silence(0.1f, 1000), t, 2.0f, 0.2f);
    EXPECT_EQ(m.samples.size(), 700u); // the later one extends the mix
    EXPECT_FLOAT_EQ(peak(m), 1.0f);
    EXPECT_EQ(synth::concat(t, t).samples.size(), 1000u);
    synth::normalize(m, 0.8f);
    EXPECT_FLOAT_EQ(peak(m), 0.8f);
}

TEST(Synth, StockSoundsAreAudibleAndRegistered) {
    const audio::ClipHandle sounds[] = {synth::gunshot(), synth::click(), synth::beep(),
                                        synth::footstep(), synth::impact(false),
                                        synth::impact(true), synth::engine_hum(),
                                        synth::countdown_tick()};
    for (const auto& clip : sounds) {
        SCOPED_TRACE(clip->name());
        EXPECT_GT(clip->length(), 0.0);
        EXPECT_LT(clip->length(), 1.5);
        // Compares by absolute value, since the loudest sample may be a negative one.
        auto loudest = std::max_element(clip->samples().begin(), clip->samples().end(),
                                        [](auto a, auto b) { return std::abs(a) < std::abs(b); });
        // Samples are sixteen-bit, so this asks for roughly a tenth of full scale.
        EXPECT_GT(std::abs(*loudest), 3000);
    }
    synth::register_stock_sounds();
    EXPECT_NE(audio::find_clip("synth/impact_heavy"), nullptr);
    audio::clear_clip_library();
}

} // namespace
