// The touch layout: a finger on a HUD button presses it and never also turns the view.

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/device/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/input/touch_button.h"
#include "platform/shooter/touch_layout.h"

namespace {

TEST(ShooterTouchLayout, AFingerOnAButtonNeverTurnsTheView) {
    device::reset_screen(); // 1280 x 720: reference pixels are screen pixels
    input::reset_input();
    enginetest::World w;
    input::InputSystem input_system{w.engine};
    w.engine.add_system(&input_system);
    w.object("Hud").add_component<shooter::TouchLayout>()->set_visible(true);
    w.frame();
    auto* fire = w.engine.find("TouchFire")->get_component<input::TouchButton>();

    // (The scripted pointer is also the mouse's left button, so Fire1 is read off the
    // touch button itself.) Fire sits over the look pad's area: the finger lands on it and drags across.
    input::set_scripted_pointer({1165, 495}, true);
    w.frame();
    EXPECT_TRUE(fire->held());
    for (float x : {1120.0f, 1060.0f, 1000.0f}) {
        input::set_scripted_pointer({x, 470}, true);
        w.frame();
        EXPECT_TRUE(fire->held());
        EXPECT_FLOAT_EQ(input::get_axis("Mouse X"), 0.0f) << x;
    }
    input::set_scripted_pointer({1000, 470}, false);
    w.frame();
    // The same drag starting on open ground turns the view.
    input::set_scripted_pointer({700, 300}, true);
    w.frame();
    input::set_scripted_pointer({760, 300}, true);
    w.frame();
    EXPECT_GT(input::get_axis("Mouse X"), 0.0f);
    EXPECT_FALSE(fire->held());
    input::set_scripted_pointer({760, 300}, false);
    w.frame();
    w.engine.remove_system(&input_system);
    input::reset_input();
    device::reset_screen();
}

} // namespace
