// Playback state on the engine's clock: play, stop, one-shots, looping, pitch, the
// listener pause, and the same behaviour with no sound device at all.

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/log.h"

namespace {

using audiotest::AudioWorld;
using audiotest::clip_of;

// Frames are 0.1 s. A sound started during a frame runs from the next one.
TEST(AudioSourceState, ClipPlaysForItsLengthThenStops) {
    AudioWorld w;
    auto& s = w.source(clip_of(0.45));
    EXPECT_FALSE(s.is_playing());
    s.play();
    EXPECT_TRUE(s.is_playing());
    w.frames(1);
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    w.frames(4);
    EXPECT_NEAR(s.time(), 0.4, 1e-5);
    EXPECT_TRUE(s.is_playing());
    w.frames(1);
    EXPECT_FALSE(s.is_playing());
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
}

TEST(AudioSourceState, LoopWrapsAndStopEndsIt) {
    AudioWorld w;
    auto& s = w.source(clip_of(0.25));
    s.loop = true;
    s.play();
    w.frames(4); // 0.3 s of a 0.25 s clip
    EXPECT_TRUE(s.is_playing());
    EXPECT_NEAR(s.time(), 0.05, 1e-5);
    s.stop();
    EXPECT_FALSE(s.is_playing());
    w.frames(1);
    EXPECT_FALSE(s.is_playing());
}

TEST(AudioSourceState, PlayAgainRestartsAndPitchSpeedsTime) {
    AudioWorld w;
    auto& s = w.source(clip_of(1.0));
    s.pitch = 2.0f;
    s.play();
    w.frames(3);
    EXPECT_NEAR(s.time(), 0.4, 1e-5);
    s.play();
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    s.set_time(0.9);
    w.frames(1);
    EXPECT_NEAR(s.time(), 0.9, 1e-5); // restarted this frame: time holds once
    w.frames(1);
    EXPECT_FALSE(s.is_playing());
}

TEST(AudioSourceState, OneShotsOverlapAndKeepTheSourcePlaying) {
    AudioWorld w;
    auto& s = w.source(clip_of(0.15));
    s.play();
    s.play_one_shot(clip_of(0.35), 0.5f);
    s.play_one_shot(clip_of(0.55), 0.5f);
    w.frames(3);
    EXPECT_TRUE(s.is_playing()); // the clip ended; one-shots still sound
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    w.frames(3);
    EXPECT_TRUE(s.is_playing()); // the longest one-shot, at 0.5 of 0.55 s
    w.frames(1);
    EXPECT_FALSE(s.is_playing());
    s.play_one_shot(nullptr); // nothing to play is no error
    EXPECT_FALSE(s.is_playing());
}

TEST(AudioSourceState, ListenerPauseHoldsTimeUnlessIgnored) {
    AudioWorld w;
    auto& game = w.source(clip_of(0.45), 128, "game");
    auto& menu = w.source(clip_of(0.45), 128, "menu");
    menu.ignore_listener_pause = true;
    game.play();
    menu.play();
    w.frames(2);
    audio::set_listener_paused(true);
    w.frames(10);
    EXPECT_TRUE(game.is_playing());
    EXPECT_NEAR(game.time(), 0.1, 1e-5);
    EXPECT_FALSE(menu.is_playing());
    audio::set_listener_paused(false);
    w.frames(4);
    EXPECT_FALSE(game.is_playing());
}

TEST(AudioSourceState, DisablingStopsAndPlayOnAwakeStartsAgain) {
    AudioWorld w;
    audio::register_clip("synth/test_hum", clip_of(2.0));
    auto& o = w.world.object("hum");
    auto* s = o.add_component<audio::AudioSource>();
    s->set_enabled(false);
    s->clip_asset = engine::AssetPath{"synth/test_hum"};
    s->loop = true;
    EXPECT_FALSE(s->is_playing());
    s->set_enabled(true); // play_on_awake: the scene's clip starts on enabling
    EXPECT_TRUE(s->is_playing());
    s->set_enabled(false);
    EXPECT_FALSE(s->is_playing());
    {
        engine::LogCapture log;
        s->play();
        EXPECT_FALSE(s->is_playing());
        EXPECT_EQ(log.count(engine::LogLevel::Warning,
                            "audio: cannot play a disabled audio source on \"hum\""),
                  1);
    }
    audio::clear_clip_library();
}

// No device: logged once when the system starts, and sources still keep time.
TEST(AudioSourceState, WithoutADeviceTimeStillRuns) {
    engine::LogCapture log;
    audio::AudioSystem::Options options;
    options.device_name = "no such sound device";
    AudioWorld w(options);
    EXPECT_FALSE(w.system->has_device());
    EXPECT_EQ(w.system->voice_count(), 0);
    auto& s = w.source(clip_of(0.25));
    s.play();
    s.play_one_shot(clip_of(0.1));
    w.frames(3);
    EXPECT_TRUE(s.is_playing());
    EXPECT_FALSE(s.audible());
    w.frames(1);
    EXPECT_FALSE(s.is_playing());
    EXPECT_EQ(log.count_containing("audio: no sound device could be opened"), 1);
}

} // namespace
