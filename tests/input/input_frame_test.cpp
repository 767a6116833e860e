// Edges, smoothing and the devices that feed the named axes and buttons, frame by frame.
#include "input/input_fixture.h"

#include "platform/engine/log.h"
#include "platform/input/bindings.h"

namespace {

using namespace inputtest;
using input::Key;

// The three answers for one key or button in one frame, compared as a whole so that a wrong edge
// shows up even when the held state is right.
struct Edges {
    bool down, held, up;
    bool operator==(const Edges&) const = default;
};
Edges key_edges(Key k) { return {input::get_key_down(k), input::get_key(k), input::get_key_up(k)}; }
Edges button_edges(const char* b) {
    return {input::get_button_down(b), input::get_button(b), input::get_button_up(b)};
}

TEST_F(InputTest, KeyGoesDownHeldAndUpAcrossFrames) {
    feed(key_event(SDLK_c, true));
    frame();
    EXPECT_EQ(key_edges(Key::C), (Edges{true, true, false}));
    EXPECT_TRUE(input::any_key_down());
    frame();
    EXPECT_EQ(key_edges(Key::C), (Edges{false, true, false}));
    EXPECT_FALSE(input::any_key_down());
    feed(key_event(SDLK_c, false));
    frame();
    EXPECT_EQ(key_edges(Key::C), (Edges{false, false, true}));
    frame();
    EXPECT_EQ(key_edges(Key::C), (Edges{false, false, false}));
}

TEST_F(InputTest, APressAndReleaseBetweenTwoFramesStillCountsForOneFrame) {
    // Both events arrive before the frame. The key still reads as held for that frame, and its
    // release is put off to the next one, so a quick tap is neither lost nor seen as down and up
    // at once.
    feed(key_event(SDLK_SPACE, true));
    feed(key_event(SDLK_SPACE, false));
    frame();
    EXPECT_EQ(key_edges(Key::Space), (Edges{true, true, false}));
    EXPECT_EQ(button_edges("Jump"), (Edges{true, true, false}));
    frame();
    EXPECT_EQ(key_edges(Key::Space), (Edges{false, false, true}));
    EXPECT_EQ(button_edges("Jump"), (Edges{false, false, true}));
}

// One event has to answer to both key values, to both names whatever their case, and to the button
// bound to them.
TEST_F(InputTest, TheBackKeyAndEscapeAreOneKeyAndPause) {
    feed(key_event(SDLK_AC_BACK, true));
    frame();
    EXPECT_TRUE(input::get_key_down(Key::Back));
    EXPECT_TRUE(input::get_key(Key::Escape));
    EXPECT_TRUE(input::get_key_down("Back"));
    EXPECT_TRUE(input::get_key("escape"));
    EXPECT_TRUE(input::get_button_down("Pause"));
}

TEST_F(InputTest, KeyAxisRisesWithSensitivityFallsWithGravityAndSnapsOnReversal) {
    // Sensitivity and gravity 3 per second, 0.1 s frames.
    feed(key_event(SDLK_d, true));
    frame();
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.3f, 1e-5f);
    EXPECT_EQ(input::get_axis_raw("Horizontal"), 1.0f);
    // The value climbs 0.3, 0.6, 0.9 and then stops at 1 instead of reaching 1.2; the fifth frame
    // shows that it stays there.
    world.frames(4);
    EXPECT_EQ(input::get_axis("Horizontal"), 1.0f);
    feed(key_event(SDLK_d, false));
    frame();
    // One frame of gravity takes 3 * 0.1 off the full value, while the raw axis drops to 0 at
    // once.
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.7f, 1e-5f);
    EXPECT_EQ(input::get_axis_raw("Horizontal"), 0.0f);
    feed(key_event(SDLK_a, true)); // reversal: from 0, not from 0.7
    frame();
    // Without the snap this would read 0.7 - 0.3 = 0.4, still pointing the old way.
    EXPECT_NEAR(input::get_axis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_EQ(input::get_axis_raw("Horizontal"), -1.0f);
}

TEST_F(InputTest, OppositeKeysCancel) {
    feed(key_event(SDLK_w, true));
    feed(key_event(SDLK_s, true));
    frame();
    EXPECT_EQ(input::get_axis_raw("Vertical"), 0.0f);
}

TEST_F(InputTest, ControllerSticksFeedTheAxesPastTheDeadZoneAndStopWhenUnplugged) {
    // 16384 / 32767 is about 0.5, so a value past the dead zone is passed on without being
    // rescaled from the zone's edge. The vertical sign is flipped, since SDL reports up as
    // negative.
    feed(pad_axis_event(7, SDL_CONTROLLER_AXIS_LEFTX, 16384));
    feed(pad_axis_event(7, SDL_CONTROLLER_AXIS_LEFTY, -32767)); // pushed up
    frame();
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.5f, 1e-3f); // no smoothing for sticks
    EXPECT_NEAR(input::get_axis("Vertical"), 1.0f, 1e-3f);
    feed(pad_axis_event(7, SDL_CONTROLLER_AXIS_LEFTX, 3000)); // inside the dead zone
    frame();
    EXPECT_EQ(input::get_axis("Horizontal"), 0.0f);

    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // Has to be the id the axis events carried. The vertical stick was never fed back to 0, so
    // only the removal can clear it.
    removed.cdevice.which = 7;
    feed(removed);
    frame();
    EXPECT_EQ(input::get_axis("Vertical"), 0.0f);
}

TEST_F(InputTest, EveryKindOfSourceHoldsFire1) {
    struct Case {
        const char* label;
        std::vector<SDL_Event> press, release;
    };
    const Case cases[] = {
        {"mouse", {mouse_button_event(SDL_BUTTON_LEFT, true)}, {mouse_button_event(SDL_BUTTON_LEFT, false)}},
        {"key", {key_event(SDLK_LCTRL, true)}, {key_event(SDLK_LCTRL, false)}},
        {"trigger", {pad_axis_event(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000)},
         {pad_axis_event(1, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 8000)}},
    };
    // The cases share one button and one input state, so each must end released, or the next press
    // would show no down edge.
    for (const Case& c : cases) {
        for (const SDL_Event& e : c.press) feed(e);
        frame();
        EXPECT_EQ(button_edges("Fire1"), (Edges{true, true, false})) << c.label;
        frame();
        // No new event is fed before this frame: the source stays held until its release arrives,
        // and only the down edge goes away. For the trigger, 30000 counts as pressed and 8000 as
        // released, so it need not return to 0 to let go.
        EXPECT_EQ(button_edges("Fire1"), (Edges{false, true, false})) << c.label;
        for (const SDL_Event& e : c.release) feed(e);
        frame();
        EXPECT_EQ(button_edges("Fire1"), (Edges{false, false, true})) << c.label;
    }
    feed(pad_button_event(1, SDL_CONTROLLER_BUTTON_A, true));
    frame();
    EXPECT_TRUE(input::get_button_down("Jump"));
}

TEST_F(InputTest, MouseMotionAndWheelLastOneFrame) {
    feed(mouse_motion_event(100, 50, 10, -20));
    feed(wheel_event(2));
    frame();
    // Ten pixels read as 1.0 and two notches as 0.2, a factor of 0.1 for both; mouse_scroll_delta
    // keeps the plain notch count.
    EXPECT_NEAR(input::get_axis("Mouse X"), 1.0f, 1e-5f);
    EXPECT_NEAR(input::get_axis("Mouse Y"), 2.0f, 1e-5f); // moved up: looks up
    EXPECT_NEAR(input::get_axis("Mouse ScrollWheel"), 0.2f, 1e-5f);
    EXPECT_EQ(input::get_axis("Mouse Scroll Wheel"), input::get_axis("Mouse ScrollWheel"));
    EXPECT_EQ(input::mouse_scroll_delta(), 2.0f);
    EXPECT_EQ(input::mouse_position(), (engine::Vec2{100, 50}));
    frame();
    // Motion and wheel are amounts per frame and fall back to 0 when no event comes, while the
    // position stays where the last event put it.
    EXPECT_EQ(input::get_axis("Mouse X"), 0.0f);
    EXPECT_EQ(input::get_axis("Mouse ScrollWheel"), 0.0f);
    EXPECT_EQ(input::mouse_position(), (engine::Vec2{100, 50}));
}

TEST_F(InputTest, MouseButtonsByIndex) {
    feed(mouse_button_event(SDL_BUTTON_RIGHT, true));
    frame();
    // The index is not SDL's button number: here 0 is left and 1 is right, where SDL counts left
    // as 1 and right as 3. An index with no button behind it reads as not pressed.
    EXPECT_TRUE(input::get_mouse_button_down(1));
    EXPECT_TRUE(input::get_button("Fire2"));
    EXPECT_FALSE(input::get_mouse_button(0));
    EXPECT_FALSE(input::get_mouse_button(9));
}

TEST_F(InputTest, ScriptedInputWinsAndClears) {
    feed(key_event(SDLK_d, true));
    input::set_scripted_axis("Horizontal", -0.25f);
    input::set_scripted_button("Use", true);
    input::set_scripted_key(Key::H, true);
    frame();
    // The held D key pulls towards +1, yet the scripted value comes through exactly, with no
    // smoothing, on the raw axis too.
    EXPECT_EQ(input::get_axis("Horizontal"), -0.25f);
    EXPECT_EQ(input::get_axis_raw("Horizontal"), -0.25f);
    EXPECT_TRUE(input::get_button_down("Use"));
    EXPECT_TRUE(input::get_key_down(Key::H));

    input::set_scripted_axis("Mouse Scroll Wheel", 0.5f); // either spelling
    // Read with no frame in between: a scripted axis takes effect as soon as it is set.
    EXPECT_EQ(input::get_axis("Mouse ScrollWheel"), 0.5f);

    input::clear_scripted_input();
    frame();
    // The key's own value kept rising underneath the script, 0.3 in the first frame and 0.6 in
    // this one; had the script held it back, it would read 0.3 here.
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.6f, 1e-5f); // the key, still smoothing
    EXPECT_TRUE(input::get_button_up("Use"));
    EXPECT_TRUE(input::get_key_up(Key::H));
}

TEST_F(InputTest, AScriptedButtonWithoutARowStillWorks) {
    input::set_scripted_button("Boost", true);
    frame();
    EXPECT_TRUE(input::get_button_down("Boost"));
    input::set_scripted_button("Boost", false);
    frame();
    EXPECT_TRUE(input::get_button_up("Boost"));
}

TEST_F(InputTest, AnUnknownAxisReadsZeroAndIsLoggedOnce) {
    engine::LogCapture log;
    frame();
    // Asked twice to show that the second read adds no line. Axes, buttons and keys each give
    // their own warning, even for the same name.
    EXPECT_EQ(input::get_axis("Throttle"), 0.0f);
    EXPECT_EQ(input::get_axis("Throttle"), 0.0f);
    EXPECT_FALSE(input::get_button("Throttle"));
    EXPECT_FALSE(input::get_key("Throttle"));
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "input: unknown axis \"Throttle\""), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "input: unknown button \"Throttle\""), 1);
    EXPECT_EQ(log.count(engine::LogLevel::Warning, "input: unknown key \"Throttle\""), 1);
}

TEST_F(InputTest, AxisSmoothingRunsOnRealTimeWhilePaused) {
    world.engine.time().set_time_scale(0.0f);
    feed(key_event(SDLK_d, true));
    frame();
    // The same first step as at normal speed; on scaled time the frame would last 0 s and the axis
    // would stay at 0.
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.3f, 1e-5f);
}

TEST_F(InputTest, CursorStateIsKeptWithoutAWindow) {
    input::set_cursor_locked(true);
    input::set_cursor_visible(false);
    EXPECT_TRUE(input::cursor_locked());
    EXPECT_FALSE(input::cursor_visible());
    input::set_cursor_locked(false);
    input::set_cursor_visible(true);
    EXPECT_FALSE(input::cursor_locked());
}

} // namespace
