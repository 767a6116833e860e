// A scene written by hand with the render components draws what it says.

#include <nlohmann/json.hpp>

#include "gl_fixture.h"
#include "platform/engine/scene_file.h"

namespace rendertest {
namespace {

TEST_F(GlScene, HandWrittenSceneFileRenders) {
    // The JSON below is loaded into this empty scene, so every pixel comes from the hand-written
    // objects or from component defaults.
    engine::Scene& s = engine.reset_to_empty_scene("FromFile");
    auto doc = nlohmann::json::parse(R"({ "objects": [
        { "id": "cam", "tag": "MainCamera", "position": [0, 0, -5],
          "components": [ { "type": "Camera", "fields": {
              "background_color": "#FF8000", "clear_flags": "Color", "field_of_view": 40 } } ] },
        { "id": "sun", "components": [ { "type": "Light", "fields": { "intensity": 0.5 } } ] },
        { "id": "look", "components": [ { "type": "SceneRenderSettings", "fields": {
              "settings": { "ambient_color": [0.5, 0.5, 0.5], "fog": false } } } ] },
        { "id": "crate", "components": [
            { "type": "MeshRenderer", "fields": { "mesh": "box", "color": "#00FF00", "shader": "Lit" } } ] } ] })");
    // Capture has to begin before the load, or messages logged while loading would be missed.
    engine::LogCapture log;
    engine::SceneFileLoad load = engine::load_scene_json(s, doc, "test scene");
    EXPECT_EQ(load.problems, 0);
    for (const auto& r : log.records())
        if (r.level != engine::LogLevel::Info) ADD_FAILURE() << r.text;

    render::Image image = frame();
    // The corner lies outside the crate and shows the clear colour: #FF8000 is 255, 128, 0, or
    // about 1, 0.5, 0.
    EXPECT_TRUE(near_color(image.pixel(0, 0), {1.0f, 0.5f, 0.0f, 1.0f})) << image.pixel(0, 0);
    // Green times (ambient 0.5 + half a light straight on).
    EXPECT_TRUE(near_color(image.pixel(kWidth / 2, kHeight / 2), {0, 1, 0, 1})) << image.pixel(kWidth / 2, kHeight / 2);
    auto* sun = engine.find("sun")->get_component<render::Light>();
    // With the sun at zero only the ambient 0.5 is left, so green drops from 1 to 0.5. This shows
    // that the first reading was the sum of both lights.
    sun->intensity = 0.0f;
    EXPECT_TRUE(near_color(frame().pixel(kWidth / 2, kHeight / 2), {0, 0.5f, 0, 1}));
}

} // namespace
} // namespace rendertest
