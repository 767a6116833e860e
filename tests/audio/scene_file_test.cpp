// Sound as scene files author it: a mixer, and a source that names its clip and group.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "audio/audio_fixture.h"
#include "platform/audio/clip_library.h"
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
