// The UI drawn through OpenGL in a hidden window (needs a display: Xvfb in scripts/check).

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <GL/glew.h>

#include "platform/render/screenshot.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "platform/render/window.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/display.h"
#include "ui/ui_fixture.h"

namespace {

using engine::Color;

// Draws a small canvas of images and text through OpenGL and checks the colours read back at
// chosen pixels. The test opens a window, attaches the UI to GL, places four elements by anchors,
// then clears to blue and runs a frame, so any spot left undrawn shows blue. Colours are compared
// with a tolerance of 0.05 on red, green and blue, and alpha is left out.
bool near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

TEST(UiDrawing, ImagesAndTextReachTheScreen) {
    device::reset_screen();
    render::Window window;
    TESTSUPPORT_NEEDS(testsupport::open_hidden_window(window, 320, 240));
    {
        enginetest::World world;
        ui::UiSystem ui(world.engine);
        world.engine.add_system(&ui);
        ASSERT_TRUE(ui.attach_gl());

        engine::SceneObject& root = world.object("canvas");
        // Without scaling one canvas unit is one pixel, so the label's size does not depend on how
        // small the window is.
        root.add_component<ui::Canvas>()->scale_with_screen_size = false;
        auto place = [&](const char* name, engine::Vec2 min, engine::Vec2 max) -> engine::SceneObject& {
            engine::SceneObject& o = world.object(name);
            o.transform().set_parent(&root.transform(), false);
            auto* rt = o.add_component<ui::RectTransform>();
            rt->anchor_min = min;
            rt->anchor_max = max;
            // With no extra size the rect is exactly the area between the anchors. Anchors count y
            // upwards and pixels downwards: "green" spans x 160..320 and y 180..240.
            rt->size_delta = {0, 0};
            return o;
        };
        place("red", {0, 0}, {0.5f, 1}).add_component<ui::Image>()->color = {1, 0, 0, 1};
        auto* green = place("green", {0.5f, 0}, {1, 0.25f}).add_component<ui::Image>();
        // The textured path, tinted. A texture of the test's own, so that it is freed with
        // the world while the GL context still exists.
        green->set_sprite(render::Sprite(
            render::Texture::from_pixels(2, 2, std::vector<std::uint8_t>(16, 255))));
        green->color = {0, 1, 0, 1};
        auto* half = place("half", {0.5f, 0.5f}, {1, 0.75f}).add_component<ui::Image>();
        half->image_type = ui::ImageType::Filled;
        half->fill_amount = 0.5f; // the left half of its rect only
        half->color = {1, 1, 0, 1};
        auto* label = place("label", {0.5f, 0.75f}, {1, 1}).add_component<ui::Text>();
        label->text = "HELLO";
        label->font_size = 40;
        label->bold = true;
        label->color = Color::white();
        label->alignment = ui::TextAlignment::MiddleCenter;

        world.frame(); // on_first_frame
        glViewport(0, 0, window.drawable_width(), window.drawable_height());
        glClearColor(0, 0, 1, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        world.frame();
        render::Image shot = render::read_pixels();
        // Saves a picture only when the variable is set; the checks below do not depend on it.
        if (const char* dir = std::getenv("IRONCONVOY_UI_SHOT_DIR"))
            render::save_screenshot(std::string(dir) + "/ui_draw.png");
        ASSERT_EQ(shot.width, 320);
        EXPECT_TRUE(near(shot.pixel(80, 120), {1, 0, 0}));
        EXPECT_TRUE(near(shot.pixel(240, 220), {0, 1, 0}));
        // "half" covers x 160..320 and y 60..120. At a fill of 0.5 it is drawn up to x 240, so 200
        // is yellow and 280 stays clear.
        EXPECT_TRUE(near(shot.pixel(200, 90), {1, 1, 0}));  // filled half
        EXPECT_TRUE(near(shot.pixel(280, 90), {0, 0, 1}));  // unfilled half: clear colour
        int white = 0;
        // Counts over the label's whole rect, because which single pixel a stroke covers depends
        // on the glyph shapes.
        for (int y = 0; y < 60; ++y)
            for (int x = 160; x < 320; ++x)
                if (near(shot.pixel(x, y), {1, 1, 1})) ++white;
        EXPECT_GT(white, 100); // the label's strokes
        EXPECT_TRUE(near(shot.pixel(165, 5), {0, 0, 1})); // around it: clear

        // Released while the window's context still exists. The block then ends and takes world
        // with it before the window closes.
        ui.detach_gl();
        world.engine.remove_system(&ui);
    }
    window.close();
    device::reset_screen();
}

} // namespace
