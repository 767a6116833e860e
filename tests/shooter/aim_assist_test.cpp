// Aim assistance: a finger's (or a stick's) look turns slower while the crosshair rests on a
// living target, and not at all differently for the mouse, with the assistance off, or
// with nothing under the crosshair.

#include <gtest/gtest.h>

#include "platform/device/screen.h"
#include "platform/input/touch_look_pad.h"
#include "platform/shooter/aim_assist.h"
#include "range_fixture.h"

namespace {

// Degrees of yaw one finger stroke turns the view by.
float StrokeYaw(bool assist_on, bool target_ahead, bool by_mouse) {
    device::reset_screen();
    rangetest::Range r;
    auto* pad = r.object("LookPad").add_component<input::TouchLookPad>();
    pad->area_position = {0, 0};
    pad->area_size = {1280, 720};
    if (target_ahead) r.target({0, 0, 4});
    shooter::aim_assist().touch = assist_on;
    r.start();
    const float before = r.look->yaw;
    if (by_mouse) {
        r.axis("Mouse X", 0.4f); // a script stands in for the mouse: never assisted
        r.step(3);
        r.axis("Mouse X", 0.0f);
        input::release_scripted_axis("Mouse X");
    } else {
        input::set_scripted_finger(0, {640, 400}, true);
        r.step();
        for (float x = 644; x <= 652; x += 4) {
            input::set_scripted_finger(0, {x, 400}, true);
            r.step();
        }
        input::set_scripted_finger(0, {652, 400}, false);
        r.step();
    }
    shooter::aim_assist() = shooter::AimAssist{};
    return r.look->yaw - before;
}

TEST(ShooterAimAssist, AFingerTurnsSlowerOnlyOverALivingTargetAndOnlyWhenOn) {
    const float free_turn = StrokeYaw(false, true, false);
    ASSERT_GT(free_turn, 0.0f);
    const float assisted = StrokeYaw(true, true, false);
    EXPECT_GT(assisted, 0.0f);
    EXPECT_LT(assisted, free_turn * 0.6f);
    EXPECT_FLOAT_EQ(StrokeYaw(true, false, false), free_turn); // nothing under the crosshair
    EXPECT_FLOAT_EQ(StrokeYaw(true, true, true), StrokeYaw(false, true, true)); // the mouse: never
}

} // namespace
