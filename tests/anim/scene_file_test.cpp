// Animation and particle components as a scene file spells them.

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/anim/animator.h"
#include "platform/anim/humanoid_rig.h"
#include "platform/anim/procedural_motion.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_file.h"
#include "platform/render/particle_emitter.h"

namespace {

// Loads a small scene from JSON text and checks that the fields reach the animator, rig, motion
// and emitter components. The asset root is pointed at the test assets only while the scene loads,
// since the animator's controller is read from a file there. Problems are caught in two ways, by
// the loader's own count and by the captured log, before single values are compared.
TEST(AnimSceneFile, FieldsLoadByTheirSceneNames) {
    // The asset root is shared by the whole process, so the old one is kept to be put back.
    std::filesystem::path previous_root = engine::asset_root();
    engine::set_asset_root(IRONCONVOY_TEST_ASSET_DIR);
    enginetest::World world;
    // Has to exist before the load, so that whatever the loader logs is caught.
    engine::LogCapture log;
    auto document = nlohmann::json::parse(R"({ "objects": [
        { "id": "npc", "components": [
            { "type": "Animator", "fields": { "controller": {"asset": "animators/soldier.json"},
                                              "ik_pass": true, "speed": 1.5 } },
            { "type": "HumanoidRig", "fields": { "bones": [ {"bone": "hand_r", "path": "model/grip"} ] } },
            { "type": "ProceduralMotion", "fields": { "weight": 0.5 } } ] },
        { "id": "model", "parent": "npc" },
        { "id": "grip", "parent": "model" },
        { "id": "smoke", "components": [
            { "type": "ParticleEmitter", "fields": {
                "emission_enabled": false, "rate_over_time": 40, "bursts": [ {"time": 0.1, "count": 3} ],
                "start_lifetime": 2, "start_speed": 1, "start_size": 0.5,
                "start_color": [0.5, 0.5, 0.5, 0.8], "size_over_life_to": 4,
                "color_over_life_to": [1, 1, 1, 0], "gravity_modifier": -0.1,
                "shape": "Sphere", "cone_angle": 5, "radius": 0.3, "world_space": false,
                "max_particles": 200, "texture": "soft_circle", "additive": true,
                "looping": false, "duration": 2, "play_on_awake": false } } ] } ] })");
    engine::SceneFileLoad load = engine::load_scene_json(world.scene(), document, "test");
    // Put back before the first check: a failing ASSERT leaves the test at once and would
    // otherwise leave the test root set for the tests that follow.
    engine::set_asset_root(previous_root);
    EXPECT_EQ(load.problems, 0);
    // The text after << is evaluated only when the check fails, and then there is a first record
    // to read.
    EXPECT_TRUE(log.records().empty()) << log.records().front().text;

    engine::SceneObject* npc = world.engine.find("npc");
    ASSERT_NE(npc, nullptr);
    auto* animator = npc->get_component<anim::Animator>();
    // The scene gives only an asset path, so a controller here means the file was found and
    // parsed.
    ASSERT_NE(animator->controller(), nullptr);
    EXPECT_TRUE(animator->ik_pass);
    EXPECT_FLOAT_EQ(animator->speed, 1.5f);
    // The path starts at the object that holds the rig. Model and grip come later in the document
    // than the rig that names them, so bones can be looked up only once the hierarchy stands.
    EXPECT_EQ(npc->get_component<anim::HumanoidRig>()->bone(anim::HumanBone::HandR),
              npc->transform().find("model/grip"));
    EXPECT_FLOAT_EQ(npc->get_component<anim::ProceduralMotion>()->weight, 0.5f);

    auto* smoke = world.engine.find("smoke")->get_component<render::ParticleEmitter>();
    EXPECT_FALSE(smoke->emission_enabled);
    // Spelled as a word in the scene and stored as an enum value.
    EXPECT_EQ(smoke->shape, render::EmitterShape::Sphere);
    ASSERT_EQ(smoke->bursts.size(), 1u);
    EXPECT_EQ(smoke->bursts[0].count, 3);
    EXPECT_EQ(smoke->max_particles, 200);
    EXPECT_TRUE(smoke->additive);
    EXPECT_FALSE(smoke->is_playing());
}

} // namespace
