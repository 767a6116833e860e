// Touch-only mode (--touch), as on a phone: the on-screen controls are the only way to play.
#include "input/input_fixture.h"

#include "platform/input/touch_button.h"

namespace {

using namespace inputtest;

// The mode is a switch outside the test's world, so the destructor must turn it off again or later
// tests in the same process would run without devices. The base is built before the switch goes on
// and destroyed after it goes off.
class TouchOnlyTest : public InputTest {
protected:
    TouchOnlyTest() { input::set_touch_only(true); }
    ~TouchOnlyTest() override { input::set_touch_only(false); }
};

TEST_F(TouchOnlyTest, DevicesAPhoneLacksFeedNothing) {
    SDL_Event drag = mouse_motion_event(400, 300, 50, 20);
    // Marks the left button as held during the motion, so the case covers a drag and not just a
    // bare move.
    drag.motion.state = SDL_BUTTON_LMASK;
    struct Case {
        const char* what;
        SDL_Event event;
        const char* axis;   // reads 0 after the event, or
        const char* button; // is not held
    };
    // Each case fills either the axis or the button; the loop skips the check whose name is null.
    const Case cases[] = {
        {"a movement key", key_event(SDLK_w, true), "Vertical", nullptr},
        {"the jump key", key_event(SDLK_SPACE, true), nullptr, "Jump"},
        {"the left mouse button", mouse_button_event(SDL_BUTTON_LEFT, true, 400, 300), nullptr, "Fire1"},
        {"the right mouse button", mouse_button_event(SDL_BUTTON_RIGHT, true, 400, 300), nullptr, "Fire2"},
        {"mouse motion", drag, "Mouse X", nullptr},
        {"the wheel", wheel_event(3), "Mouse ScrollWheel", nullptr},
        {"a controller stick", pad_axis_event(0, SDL_CONTROLLER_AXIS_LEFTX, 32767), "Horizontal", nullptr},
        {"a controller button", pad_button_event(0, SDL_CONTROLLER_BUTTON_A, true), nullptr, "Jump"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears what the previous case fed, so each event is judged alone.
        input::reset_input();
        feed(c.event);
        frame();
        if (c.axis) {
            EXPECT_EQ(input::get_axis_raw(c.axis), 0.0f);
        }
        if (c.button) {
            EXPECT_FALSE(input::get_button(c.button));
        }
    }
}

TEST_F(TouchOnlyTest, TheMouseIsOneFingerAndTheBackKeyStays) {
    auto* fire = world.object("fire").add_component<input::TouchButton>();
    // The area spans 1100 to 1260 by 540 to 700, which puts the click at (1180, 620) in its
    // centre.
    fire->area_position = {1100, 540};
    fire->area_size = {160, 160};
    fire->button = "Fire1";

    feed(mouse_button_event(SDL_BUTTON_LEFT, true, 1180, 620));
    frame();
    EXPECT_TRUE(input::get_button("Fire1")); // through the on-screen button, not the mouse binding
    EXPECT_TRUE(input::get_mouse_button(0)); // and the UI's pointer is down where it touched
    EXPECT_EQ(input::mouse_position(), (engine::Vec2{1180, 620}));
    feed(mouse_button_event(SDL_BUTTON_LEFT, false, 1180, 620));
    frame();
    // The second frame is needed because a lifted finger still counts in the frame that sees it
    // lift.
    frame();
    EXPECT_FALSE(input::get_button("Fire1"));

    for (SDL_Keycode back : {SDLK_ESCAPE, SDLK_AC_BACK}) {
        feed(key_event(back, true));
        frame();
        EXPECT_TRUE(input::get_key_down(input::Key::Escape)) << back;
        // Releasing the key and running a frame lets the next key code count as a new press;
        // otherwise get_key_down could miss it, since both codes map to Escape.
        feed(key_event(back, false));
        frame();
    }
}

} // namespace
