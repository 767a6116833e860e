// Mixer groups: lookup by name, gains through the parent chain, and routing sources.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/audio_fixture.h"
#include "platform/audio/mixer.h"
#include "platform/engine/reflection.h"

namespace {

using audiotest::AudioWorld;

// Builds a tree of Master over Music and SFX, with SFX/collisions under SFX. The slash is only
// part of the name; the parent comes from the second argument. The mixer belongs to an object in
// the world, so the reference ends with that object.
audio::Mixer& game_mixer(enginetest::World& world) {
    auto* m = world.object("mixer").add_component<audio::Mixer>();
    m->add_group("Master");
    m->add_group("Music", "Master");
    m->add_group("SFX", "Master");
    m->add_group("SFX/collisions", "SFX");
    return *m;
}

TEST(AudioMixer, FindsGroupsByExactNameFirstThenByPart) {
    enginetest::World world;
    audio::Mixer& m = game_mixer(world);
    ASSERT_NE(m.find_group("SFX"), nullptr);
    EXPECT_EQ(m.find_group("SFX")->name, "SFX");
    // No group has exactly this name, so the lookup falls back to the group whose name contains
    // it.
    ASSERT_NE(m.find_group("collisions"), nullptr);
    EXPECT_EQ(m.find_group("collisions")->name, "SFX/collisions");
    EXPECT_EQ(m.find_group("Voices"), nullptr);
    // Matching by part returns both "SFX" and "SFX/collisions", while find_group prefers the exact
    // name.
    EXPECT_EQ(m.find_matching_groups("SFX").size(), 2u);
    EXPECT_EQ(&m.add_group("SFX"), m.find_group("SFX")); // no duplicate
    EXPECT_EQ(audio::find_mixer_group("Music"), m.find_group("Music"));
}

TEST(AudioMixer, GainMultipliesThroughParentsAndMuteSilences) {
    enginetest::World world;
    audio::Mixer& m = game_mixer(world);
    m.find_group("Master")->volume = 0.5f;
    // A level in decibels becomes the factor 10^(dB/20), so -6 gives about 0.501.
    m.find_group("SFX")->set_volume_db(-6.0f);
    EXPECT_NEAR(m.find_group("SFX")->volume, 0.501f, 1e-3f);
    EXPECT_NEAR(m.find_group("SFX")->volume_db(), -6.0f, 1e-4f);
    // The group's own 1, SFX at 0.501 and Master at 0.5 multiply to about 0.25.
    EXPECT_NEAR(m.effective_gain("SFX/collisions"), 0.5f * 0.501f, 1e-3f);
    EXPECT_FLOAT_EQ(m.effective_gain("Music"), 0.5f);
    // An unknown name gives the neutral gain of 1, not silence.
    EXPECT_FLOAT_EQ(m.effective_gain("not a group"), 1.0f);
    // Muting a parent silences the groups beneath it, but not its sibling Music.
    m.find_group("SFX")->mute = true;
    EXPECT_FLOAT_EQ(m.effective_gain("SFX/collisions"), 0.0f);
    EXPECT_FLOAT_EQ(m.effective_gain("Music"), 0.5f);
    // By the formula -80 dB would be 0.0001. It is treated as full silence instead, and a volume
    // of 0 reads back as -80.
    m.find_group("Music")->set_volume_db(-80.0f);
    EXPECT_FLOAT_EQ(m.find_group("Music")->volume, 0.0f);
    EXPECT_FLOAT_EQ(m.find_group("Music")->volume_db(), -80.0f);
}

TEST(AudioMixer, ParentCycleFromASceneFileEnds) {
    enginetest::World world;
    auto* m = world.object("mixer").add_component<audio::Mixer>();
    // Filling the field from JSON brings in both groups at once, each naming the other as parent,
    // as authored data could.
    ASSERT_TRUE(engine::set_field(*m, "groups", nlohmann::json::parse(R"([
        {"name": "A", "parent": "B", "volume": 0.5},
        {"name": "B", "parent": "A", "volume": 0.5, "mute": false}])")));
    ASSERT_EQ(m->groups.size(), 2u);
    EXPECT_GT(m->effective_gain("A"), 0.0f); // bounded walk, no hang
}

TEST(AudioMixer, SourceRoutesToAGroupOfItsMixer) {
    AudioWorld w;
    audio::Mixer& m = game_mixer(w.world);
    auto& s = w.source(audiotest::clip_of(0.5));
    EXPECT_FLOAT_EQ(s.output_gain(), 1.0f);
    // A refused group leaves the source's output as it was.
    EXPECT_FALSE(s.set_output(&m, "Voices"));
    EXPECT_TRUE(s.output_group.empty());
    // A partial name is accepted, and the full name of the group found is what gets stored.
    ASSERT_TRUE(s.set_output(&m, "collisions"));
    EXPECT_EQ(s.output_group, "SFX/collisions");
    m.find_group("SFX")->volume = 0.25f;
    EXPECT_FLOAT_EQ(s.output_gain(), 0.25f);
    w.world.engine.destroy_now(m.object());
    EXPECT_FLOAT_EQ(s.output_gain(), 1.0f); // the mixer is gone: straight to the listener
}

} // namespace
