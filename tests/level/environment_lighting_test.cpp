// A level's look of the sky comes from its environment record: the sun's light and angle,
// the ambient light, the fog and the cameras' sky all change together, and a level the
// record does not cover keeps the scene's own lighting.
#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "level/EnvironmentData.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/render_settings.h"

namespace {

using engine::Color;

// Builds a small world with a sun, a camera and an environment record of two lightings, day and
// night, then applies the record for a level index and reads the result back from the light, the
// camera and the render settings. The lookup has two steps: the level index, counted from zero,
// picks an entry of levelLighting, and that entry is an index into lightings. The render settings
// are shared by the whole program, so the fixture resets them before and after each test.
struct LitScene : ::testing::Test {
    // Members are initialised in the order they are declared, so the world must stay above the
    // sun, the light and the camera made from it.
    enginetest::World world;
    engine::SceneObject& sun = world.object("Sun");
    render::Light* light = sun.add_component<render::Light>();
    render::Camera* camera = world.object("Camera").add_component<render::Camera>();
    EnvironmentData environment;

    LitScene() {
        render::RenderSettings::reset();
        EnvironmentLighting day;
        day.sunColor = Color{1, 0.95f, 0.85f, 1};
        EnvironmentLighting night;
        night.sunAngles = {55, 150, 0};
        night.sunColor = Color{0.55f, 0.65f, 0.85f, 1};
        night.sunIntensity = 0.45f;
        night.ambientColor = Color{0.27f, 0.31f, 0.43f, 1};
        night.fogColor = Color{0.08f, 0.11f, 0.17f, 1};
        night.fogStart = 50;
        night.fogEnd = 420;
        night.skyColor = night.fogColor;
        environment.lightings = {day, night};
        // Level 0 gets day and level 1 gets night. Level 2 points at lighting 7, which does not
        // exist, to exercise the bad entry.
        environment.levelLighting = {0, 1, 7};
        environment.sun = engine::Ref<engine::SceneObject>(&sun);
        environment.cameras = {engine::Ref<render::Camera>(camera)};
    }
    ~LitScene() override { render::RenderSettings::reset(); }
};

TEST_F(LitScene, ANightLevelDimsTheSunFogsTheDistanceAndDarkensTheSky) {
    ASSERT_TRUE(ApplyEnvironmentLighting(environment, 1));
    EXPECT_FLOAT_EQ(light->intensity, 0.45f);
    EXPECT_EQ(light->color, environment.lightings[1].sunColor);
    // The angles come back out of a stored rotation, so they are compared with a tolerance.
    const engine::Vec3 angles = sun.transform().rotation().euler_angles();
    EXPECT_NEAR(angles.x, 55.0f, 0.01f);
    EXPECT_NEAR(angles.y, 150.0f, 0.01f);
    const render::RenderSettings& settings = render::RenderSettings::current();
    EXPECT_TRUE(settings.fog);
    EXPECT_EQ(settings.ambient_color, environment.lightings[1].ambientColor);
    EXPECT_FLOAT_EQ(settings.fog_end, 420.0f);
    EXPECT_EQ(camera->background_color, environment.lightings[1].skyColor);
}

TEST_F(LitScene, ALevelTheRecordDoesNotCoverKeepsTheScenesLighting) {
    const Color before = camera->background_color;
    engine::LogCapture log;
    EXPECT_FALSE(ApplyEnvironmentLighting(environment, 5)) << "past the list";
    EXPECT_FALSE(ApplyEnvironmentLighting(environment, -1));
    // A level outside the list is refused without a message. Only a listed level with a bad entry
    // is reported, and the message counts levels from one: index 2 is "level 3".
    EXPECT_EQ(log.count_containing("Lighting"), 0);
    EXPECT_FALSE(ApplyEnvironmentLighting(environment, 2)) << "an index outside the lightings";
    EXPECT_EQ(log.count_containing("Lighting 7 of level 3 has not been defined"), 1);
    EXPECT_EQ(camera->background_color, before);
    EXPECT_FLOAT_EQ(light->intensity, 1.0f);
}

} // namespace
