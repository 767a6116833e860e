// The on-screen controls drawn through the UI in a hidden window (needs a display: Xvfb in
// scripts/check).
#include <GL/glew.h>

#include <cmath>
#include <cstdlib>

#include "input/input_fixture.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_stick.h"
#include "platform/ui/ui_system.h"
#include "support/display.h"

namespace {

using engine::Color;

// Compares red, green and blue within 0.05, about 12 steps of an 8-bit channel, so rounding in the
// frame buffer does not fail a match. Alpha is ignored.
bool near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

TEST(TouchDrawing, ControlsShowWhereTheyTakeTouchesAndLightUpWhenPressed) {
    input::reset_input();
    device::reset_screen();
    render::Window window;
    TESTSUPPORT_NEEDS(testsupport::open_hidden_window(window, 320, 240));
    {
        // Declared in an inner block so that the world and both systems are destroyed while the
        // window outside it still exists.
        enginetest::World world;
        input::InputSystem input_system(world.engine);
        ui::UiSystem ui(world.engine);
        world.engine.add_system(&input_system);
        world.engine.add_system(&ui);
        ASSERT_TRUE(ui.attach_gl());

        auto* fire = world.object("fire").add_component<input::TouchButton>();
        fire->reference_resolution = {320, 240};
        fire->area_position = {200, 120};
        fire->area_size = {100, 100};
        fire->color = {1, 0, 0, 1};
        fire->pressed_color = {0, 1, 0, 1};
        auto* stick = world.object("stick").add_component<input::TouchStick>();
        stick->reference_resolution = {320, 240};
        stick->area_position = {0, 120};
        stick->area_size = {120, 120};
        stick->radius = 40;
        stick->base_color = {1, 1, 0, 1};
        stick->knob_color = {1, 1, 1, 1};

        // Clears to blue before each world frame, so a pixel no control covers reads back as blue.
        auto draw = [&] {
            glViewport(0, 0, window.drawable_width(), window.drawable_height());
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            world.frame();
            return render::read_pixels();
        };
        draw(); // on_first_frame
        render::Image idle = draw();
        ASSERT_EQ(idle.width, 320);
        EXPECT_TRUE(near(idle.pixel(5, 5), {0, 0, 1}));      // clear colour
        EXPECT_TRUE(near(idle.pixel(250, 170), {1, 0, 0}));  // the button
        EXPECT_TRUE(near(idle.pixel(60, 180), {1, 1, 1}));   // the knob at rest, centred
        // The area's centre is (60, 180), so this point lies 35 pixels above it: inside the radius
        // of 40 but clear of the knob.
        EXPECT_TRUE(near(idle.pixel(60, 145), {1, 1, 0}));   // the stick's base around it

        // Presses the centre of the button, 200 + 100 / 2 across and 120 + 100 / 2 down; one frame
        // must be enough to change its colour.
        input::set_scripted_pointer({250, 170}, true);
        render::Image pressed = draw();
        EXPECT_TRUE(near(pressed.pixel(250, 170), {0, 1, 0}));
        // The picture is an extra for people to look at: it is saved only when the variable names
        // a directory, and no check depends on it.
        if (const char* dir = std::getenv("IRONCONVOY_INPUT_SHOT_DIR"))
            render::save_screenshot(std::string(dir) + "/touch_controls.png");
        // Both systems were added by address and live in this block, so they are taken out before
        // they are destroyed.
        world.engine.remove_system(&ui);
        world.engine.remove_system(&input_system);
    }
    input::reset_input();
}

} // namespace
