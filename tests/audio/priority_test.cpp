// The device offers few voices: the most important sounds hold them, the rest play on
// silently and take a voice back when one frees up.

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"

namespace {

using audiotest::AudioWorld;
using audiotest::clip_of;

audio::AudioSystem::Options two_voices() {
    audio::AudioSystem::Options options;
    options.max_voices = 2;
    return options;
}

TEST(AudioPriority, MostImportantSoundsHoldTheVoices) {
    AudioWorld w(two_voices());
    ASSERT_TRUE(w.system->has_device()) << "the null back end should always open";
    ASSERT_EQ(w.system->voice_count(), 2);
    auto& ambient = w.source(clip_of(5.0), 200, "ambient");
    auto& shot = w.source(clip_of(0.35), 10, "shot");
    auto& voice = w.source(clip_of(5.0), 128, "voice");
    ambient.play();
    w.frames(1);
    EXPECT_TRUE(ambient.audible());
    shot.play();
    voice.play();
    w.frames(1);
    EXPECT_TRUE(shot.audible());
    EXPECT_TRUE(voice.audible());
    EXPECT_FALSE(ambient.audible()); // recycled for the more important ones
    EXPECT_TRUE(ambient.is_playing()); // but its time runs on
    EXPECT_EQ(w.system->voices_in_use(), 2);

    w.frames(4); // the shot ends: the ambient sound gets a voice back
    EXPECT_FALSE(shot.is_playing());
    EXPECT_TRUE(ambient.audible());
    EXPECT_NEAR(ambient.time(), 0.5, 1e-5);
}

TEST(AudioPriority, OfEqualPrioritiesTheOlderKeepsItsVoice) {
    AudioWorld w(two_voices());
    auto& first = w.source(clip_of(5.0), 128, "first");
    auto& second = w.source(clip_of(5.0), 128, "second");
    auto& third = w.source(clip_of(5.0), 128, "third");
    first.play();
    second.play();
    w.frames(1);
    third.play();
    third.play_one_shot(clip_of(1.0));
    w.frames(2);
    EXPECT_TRUE(first.audible());
    EXPECT_TRUE(second.audible());
    EXPECT_FALSE(third.audible());
    second.stop();
    w.frames(1);
    EXPECT_TRUE(third.audible());
    EXPECT_EQ(w.system->voices_in_use(), 2);
    // A destroyed source gives its voices back at once.
    w.world.engine.destroy_now(first.object());
    EXPECT_EQ(w.system->voices_in_use(), 1);
}

} // namespace
