// Sound as scene files author it: a mixer, and a source that names its clip and group.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/audio_fixture.h"
#include <filesystem>

#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/audio/mixer_asset.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/scene_file.h"

namespace {

TEST(AudioSceneFile, SourceLoadsItsClipAndOutputAndPlaysOnAwake) {
    audiotest::AudioWorld w;
    // The clip must be in the library before the scene loads, because the source looks it up by
    // this path and starts playing as it wakes.
    audio::register_clip("synth/test_loop", audiotest::clip_of(1.0));
    // The truck names its mixer by object id. It stands 5 units from the origin, between its
    // minimum distance of 2 and maximum of 20.
    auto document = nlohmann::json::parse(R"({"objects": [
        {"id": "mixer", "components": [{"type": "Mixer", "fields": {"groups": [
            {"name": "Master", "volume": 0.5}, {"name": "SFX", "parent": "Master"}]}}]},
        {"id": "truck", "position": [3, 0, 4], "components": [{"type": "AudioSource", "fields": {
            "clip": {"asset": "synth/test_loop"}, "loop": true, "spatial_blend": 1,
            "rolloff": "Linear", "min_distance": 2, "max_distance": 20, "priority": 64,
            "doppler_level": 0, "output_mixer": {"ref": "mixer"}, "output_group": "SFX"}}]},
        {"id": "camera", "components": [{"type": "AudioListener"}]}]})");
    engine::SceneFileLoad load = engine::load_scene_json(w.world.scene(), document, "test");
    ASSERT_TRUE(load.loaded);
    EXPECT_EQ(load.problems, 0);
    auto* s = w.world.engine.find("truck")->get_component<audio::AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->is_playing());
    EXPECT_EQ(s->rolloff, audio::Rolloff::Linear);
    // SFX sets no volume, so it counts as 1 and only Master's 0.5 remains.
    EXPECT_FLOAT_EQ(s->output_gain(), 0.5f);
    // At 0.1 s a frame this is longer than the 1 s clip, so only a looping source still plays.
    w.frames(12);
    EXPECT_TRUE(s->is_playing()); // looping
    EXPECT_TRUE(s->audible());
    // The library outlives the test's world, so it is emptied here.
    audio::clear_clip_library();
}

} // namespace

namespace {

// The game's mixer asset behind every scene: a scene's mixer built from it (with a group of
// its own written over), the player's exposed volumes taken at creation and followed after,
// sources routed by channel to the scene's mixer, and to the default mixer where the
// scene's has no such group or there is no mixer at all.
class SceneMixers : public ::testing::Test {
protected:
    void SetUp() override {
        saved_root_ = engine::asset_root();
        engine::set_asset_root(IRONCONVOY_TEST_ASSET_DIR);
        audio::set_default_mixer("mixers/game.json");
        ASSERT_FALSE(audio::default_mixer_groups().empty());
        audio::register_clip("synth/test_loop", audiotest::clip_of(1.0));
    }
    void TearDown() override {
        for (const char* g : {"Master", "Music", "SFX", "Voice"}) audio::set_exposed_volume(g, 1.0f);
        audio::set_default_mixer("");
        audio::clear_clip_library();
        engine::set_asset_root(saved_root_);
    }
    static audio::AudioSource* Source(audiotest::AudioWorld& w, const char* name) {
        return w.world.engine.find(name)->get_component<audio::AudioSource>();
    }
    std::filesystem::path saved_root_;
};

TEST_F(SceneMixers, SourcesGoThroughTheirScenesMixerBuiltFromTheAssetAndFollowThePlayersVolumes) {
    audio::set_exposed_volume("Master", 0.8f);
    audio::set_exposed_volume("SFX", 0.5f);
    audiotest::AudioWorld w;
    auto document = nlohmann::json::parse(R"({"objects": [
        {"id": "mixer", "components": [{"type": "Mixer", "fields": {"asset": {"asset": "mixers/game.json"},
            "groups": [{"name": "collisions", "parent": "SFX", "volume": 0.5}]}}]},
        {"id": "engine", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "synth/test_loop"}}}]},
        {"id": "music", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "synth/test_loop"},
            "channel": "Music"}}]},
        {"id": "crash", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "synth/test_loop"},
            "output_mixer": {"ref": "mixer"}, "output_group": "collisions"}}]},
        {"id": "camera", "components": [{"type": "AudioListener"}]}]})");
    ASSERT_TRUE(engine::load_scene_json(w.world.scene(), document, "test").loaded);
    auto* mixer = w.world.engine.find("mixer")->get_component<audio::Mixer>();
    ASSERT_EQ(mixer->groups.size(), 5u); // Master, Music, SFX, Voice, collisions
    EXPECT_FLOAT_EQ(mixer->find_group("collisions")->volume, 0.5f);
    EXPECT_FLOAT_EQ(mixer->find_group("SFX")->volume, 0.5f); // the player's, from its creation
    w.frames(1);
    EXPECT_FLOAT_EQ(Source(w, "engine")->output_gain(), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(Source(w, "music")->output_gain(), 0.8f);
    EXPECT_FLOAT_EQ(Source(w, "crash")->output_gain(), 0.8f * 0.5f * 0.5f);

    audio::set_exposed_volume("Music", 0.25f);
    audio::set_exposed_volume("SFX", 0.0f);
    EXPECT_FLOAT_EQ(Source(w, "music")->output_gain(), 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(Source(w, "crash")->output_gain(), 0.0f);
    EXPECT_FALSE(audio::set_exposed_volume("collisions", 1.0f)); // not a player's volume
}

TEST_F(SceneMixers, WithoutTheChannelsGroupInTheScenesMixerASourceGoesThroughTheDefaultMixer) {
    audio::set_exposed_volume("Music", 0.5f);
    audio::set_exposed_volume("SFX", 0.25f);
    for (const bool scene_mixer : {false, true}) {
        SCOPED_TRACE(scene_mixer);
        audiotest::AudioWorld w;
        // A scene mixer of its own making, as older scene files have: no Music group, but
        // its SFX follows the player's effects volume by name.
        auto document = nlohmann::json::parse(R"({"objects": [
            {"id": "mixer", "components": [{"type": "Mixer", "fields": {"groups": [
                {"name": "Master"}, {"name": "SFX", "parent": "Master"}]}}]},
            {"id": "music", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "synth/test_loop"},
                "channel": "Music"}}]},
            {"id": "shot", "components": [{"type": "AudioSource", "fields": {"clip": {"asset": "synth/test_loop"}}}]}]})");
        if (!scene_mixer) document["objects"].erase(0);
        ASSERT_TRUE(engine::load_scene_json(w.world.scene(), document, "test").loaded);
        w.frames(1);
        EXPECT_FLOAT_EQ(Source(w, "music")->output_gain(), 0.5f);
        EXPECT_FLOAT_EQ(Source(w, "shot")->output_gain(), 0.25f);
        if (scene_mixer) {
            w.world.engine.destroy_now(*w.world.engine.find("mixer"));
            w.frames(1);
            EXPECT_FLOAT_EQ(Source(w, "shot")->output_gain(), 0.25f); // on to the default mixer
        }
    }
}

} // namespace
