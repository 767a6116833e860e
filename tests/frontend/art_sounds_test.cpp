// The front end's sounds: every name the scenes use answers, with a plausible length, and
// none is silent.

#include <algorithm>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "frontend/FrontEndSounds.h"
#include "platform/audio/clip_library.h"

namespace {

// Building the music takes a moment: once for the suite.
class ArtSounds : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        audio::clear_clip_library();
        RegisterFrontEndSounds();
    }
    static void TearDownTestSuite() { audio::clear_clip_library(); }
};

TEST_F(ArtSounds, EveryFrontEndSoundIsRegisteredWithAPlausibleLengthAndIsNotSilent) {
    struct Case {
        const char* path;
        double min_seconds;
        double max_seconds;
    };
    const Case cases[] = {
        {"synth/menu_theme_a", 20.0, 40.0},    {"synth/menu_theme_b", 20.0, 40.0},
        {"synth/menu_ambience", 4.0, 20.0},    {"synth/cutscene_theme", 51.5, 52.5},
        {"synth/ui_click", 0.01, 0.3},         {"synth/ui_buy", 0.1, 1.0},
        {"synth/ui_denied", 0.1, 1.0},         {"synth/type_click", 0.005, 0.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        audio::ClipHandle clip = audio::find_ready_clip(c.path);
        ASSERT_TRUE(clip);
        EXPECT_GE(clip->length(), c.min_seconds);
        EXPECT_LE(clip->length(), c.max_seconds);
        int peak = 0;
        for (std::int16_t s : clip->samples()) peak = std::max(peak, std::abs(static_cast<int>(s)));
        EXPECT_GT(peak, 3000); // about -20 dB full scale at least
    }
}

// Music keeps playing for minutes: its loud parts must not clip, and the last samples of a
// loop must lead back into the first without a jump.
TEST_F(ArtSounds, MusicLoopsDoNotClipOrClickAtTheLoopPoint) {
    for (const char* path : {"synth/menu_theme_a", "synth/menu_theme_b", "synth/menu_ambience"}) {
        SCOPED_TRACE(path);
        audio::ClipHandle clip = audio::find_ready_clip(path);
        ASSERT_TRUE(clip);
        const auto& s = clip->samples();
        int clipped = 0;
        for (std::int16_t v : s) clipped += (v >= 32767 || v <= -32767) ? 1 : 0;
        EXPECT_EQ(clipped, 0);
        EXPECT_LT(std::abs(static_cast<int>(s.back()) - static_cast<int>(s.front())), 3000);
    }
}

} // namespace
