// A controller plugged in, moved and pulled out, through SDL's virtual joystick: the same
// events a real one sends.
#include <SDL.h>

#include "input/input_fixture.h"

namespace {

using namespace inputtest;

// Hands every pending SDL event to the input layer, as the window's poll loop does.
void pump() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) input::feed_event(e);
}

TEST_F(InputTest, AControllerPluggedInFeedsTheAxesAndButtonsUntilPulledOut) {
    ASSERT_TRUE(input::start_controllers());
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        input::stop_controllers();
        GTEST_SKIP() << "no virtual joystick: " << SDL_GetError();
    }
    pump(); // the plug-in event opens it
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_TRUE(joystick);
    ASSERT_TRUE(SDL_IsGameController(index));

    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_START, 1);
    SDL_JoystickUpdate();
    pump();
    frame();
    EXPECT_NEAR(input::get_axis("Horizontal"), 1.0f, 1e-3f);
    EXPECT_TRUE(input::get_button_down("Pause"));

    SDL_JoystickDetachVirtual(index);
    pump(); // the pull-out event forgets its state
    frame();
    EXPECT_EQ(input::get_axis("Horizontal"), 0.0f);
    EXPECT_TRUE(input::get_button_up("Pause"));
    input::stop_controllers();
}

} // namespace
