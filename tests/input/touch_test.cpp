// The on-screen controls feed the same axes and buttons as the devices.
#include "input/input_fixture.h"

#include "platform/input/touch_button.h"
#include "platform/input/touch_look_pad.h"
#include "platform/input/touch_stick.h"
#include "platform/engine/reflection.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using namespace inputtest;

// Screen 1280 x 720 = the reference resolution, so reference pixels are pixels.
constexpr float kW = 1280, kH = 720;

// Places a stick on the left and a look pad over the whole right half, with a fire button inside
// the pad's area. Tests that need a touch to reach a button there disable the pad first, as the
// overlap would otherwise let the pad take the finger.
class TouchTest : public InputTest {
protected:
    input::TouchStick* stick = nullptr;
    input::TouchLookPad* pad = nullptr;
    input::TouchButton* fire = nullptr;

    TouchTest() {
        stick = world.object("stick").add_component<input::TouchStick>();
        stick->area_position = {0, 320};
        stick->area_size = {400, 400}; // lower left
        stick->radius = 100;
        pad = world.object("look").add_component<input::TouchLookPad>();
        pad->area_position = {640, 0};
        pad->area_size = {640, 720}; // right half
        fire = world.object("fire").add_component<input::TouchButton>();
        fire->area_position = {1100, 540};
        fire->area_size = {160, 160}; // over the look pad: enabled later, asked later
        fire->button = "Fire1";
    }
    // SDL gives finger positions as fractions of the window, so the pixels used by the tests are
    // divided by the screen size: 640 across becomes 0.5.
    void touch(Uint32 type, SDL_FingerID id, float px, float py) { feed(finger_event(type, id, px / kW, py / kH)); }
};

TEST_F(TouchTest, TheStickFollowsTheFingerFromWhereItLanded) {
    touch(SDL_FINGERDOWN, 1, 200, 500);
    frame();
    // A floating stick takes the landing point as its origin, so touching down alone gives no
    // deflection.
    EXPECT_EQ(input::get_axis("Horizontal"), 0.0f);
    EXPECT_TRUE(stick->held());
    touch(SDL_FINGERMOTION, 1, 250, 400); // right 50, up 100
    frame();
    // The offset (50, 100) over the radius of 100 is (0.5, 1), whose length is the root of 1.25,
    // about 1.118. Dividing by that keeps the direction and gives about 0.447 and 0.894.
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.5f / std::sqrt(1.25f), 1e-4f); // clamped to 1
    EXPECT_NEAR(input::get_axis("Vertical"), 1.0f / std::sqrt(1.25f), 1e-4f);
    touch(SDL_FINGERMOTION, 1, 230, 500);
    frame();
    // Measured from the landing point and not from the last position: (230 - 200) / 100 = 0.3.
    EXPECT_NEAR(input::get_axis_raw("Horizontal"), 0.3f, 1e-4f);
    EXPECT_EQ(input::get_axis("Vertical"), 0.0f);
    touch(SDL_FINGERUP, 1, 230, 500);
    frame(); // the lifted finger still counts this frame
    frame();
    EXPECT_EQ(input::get_axis("Horizontal"), 0.0f);
    EXPECT_FALSE(stick->held());
}

TEST_F(TouchTest, AFixedStickMeasuresFromTheAreaCentre) {
    stick->floating = false;
    touch(SDL_FINGERDOWN, 1, 150, 520); // centre is (200, 520)
    frame();
    // The finger lands 50 pixels left of the centre, so -50 / 100 applies from the first frame,
    // with no motion needed.
    EXPECT_NEAR(input::get_axis("Horizontal"), -0.5f, 1e-4f);
}

TEST_F(TouchTest, TheLookPadTurnsMotionIntoMouseAxes) {
    touch(SDL_FINGERDOWN, 2, 800, 300);
    frame();
    EXPECT_EQ(input::get_axis("Mouse X"), 0.0f);
    touch(SDL_FINGERMOTION, 2, 830, 280);
    frame();
    // The finger went 30 pixels right and 20 up. The axes read a tenth of that, with up as
    // positive although screen y grows downwards.
    EXPECT_NEAR(input::get_axis("Mouse X"), 3.0f, 1e-4f);
    EXPECT_NEAR(input::get_axis("Mouse Y"), 2.0f, 1e-4f);
    frame(); // no motion
    // The axis carries the motion of one frame, not the finger's position, so a resting finger
    // reads zero.
    EXPECT_EQ(input::get_axis("Mouse X"), 0.0f);
}

TEST_F(TouchTest, EachFingerDrivesOneControl) {
    touch(SDL_FINGERDOWN, 1, 100, 600); // stick
    touch(SDL_FINGERDOWN, 2, 1180, 620); // the button and the look pad overlap: first come
    touch(SDL_FINGERDOWN, 3, 100, 100); // nothing there
    frame();
    EXPECT_TRUE(stick->held());
    // The sum of the two flags demands exactly one holder without fixing which of the two it is.
    EXPECT_EQ(pad->held() + fire->held(), 1);
    EXPECT_FALSE(input::get_button("Jump"));
    // A finger that starts outside the stick never moves it, even when it slides in.
    touch(SDL_FINGERMOTION, 3, 200, 600);
    // Finger 3 now rests inside the stick's area as finger 1 lifts. The stick must come free and
    // not pass to finger 3.
    touch(SDL_FINGERUP, 1, 100, 600);
    frame();
    frame();
    EXPECT_FALSE(stick->held());
}

TEST_F(TouchTest, AButtonIsHeldWhileItsFingerStaysDown) {
    pad->set_enabled(false);
    touch(SDL_FINGERDOWN, 4, 1180, 620);
    frame();
    EXPECT_TRUE(input::get_button_down("Fire1"));
    touch(SDL_FINGERMOTION, 4, 900, 300); // slid off: still the same press
    frame();
    EXPECT_TRUE(input::get_button("Fire1"));
    touch(SDL_FINGERUP, 4, 900, 300);
    frame();
    frame();
    // The release shows in the second frame after the lift, because the finger still counts as
    // down in the first.
    EXPECT_TRUE(input::get_button_up("Fire1"));
}

TEST_F(TouchTest, AQuickTapBetweenTwoFramesStillPressesTheButton) {
    pad->set_enabled(false);
    // Both events arrive before any frame runs. The press must show in the first frame and the
    // release in the second, so a tap shorter than a frame is not lost.
    touch(SDL_FINGERDOWN, 5, 1180, 620);
    touch(SDL_FINGERUP, 5, 1180, 620);
    frame();
    EXPECT_TRUE(input::get_button_down("Fire1"));
    frame();
    EXPECT_TRUE(input::get_button_up("Fire1"));
}

TEST_F(TouchTest, TheMouseAndTheScriptedPointerActAsFingers) {
    feed(mouse_button_event(SDL_BUTTON_LEFT, true, 200, 500));
    frame();
    EXPECT_TRUE(stick->held());
    feed(mouse_motion_event(300, 500, 100, 0));
    frame();
    // The pointer moved from 200 to 300, a full radius, so the axis reaches 1.
    EXPECT_NEAR(input::get_axis("Horizontal"), 1.0f, 1e-4f);
    feed(mouse_button_event(SDL_BUTTON_LEFT, false, 300, 500));
    frame();
    frame();
    EXPECT_FALSE(stick->held());

    input::set_scripted_pointer({100, 400}, true);
    frame();
    input::set_scripted_pointer({100, 450}, true);
    frame();
    // Moving 50 pixels down the screen gives -50 / 100, since Vertical grows upwards.
    EXPECT_NEAR(input::get_axis("Vertical"), -0.5f, 1e-4f);
    EXPECT_TRUE(input::get_mouse_button(0));
    EXPECT_EQ(input::mouse_position(), (engine::Vec2{100, 450}));
    input::set_scripted_pointer({100, 450}, false);
    frame();
    frame();
    EXPECT_FALSE(stick->held());
}

TEST_F(TouchTest, TouchAndKeysFeedOneAxisTheLargerWins) {
    feed(key_event(SDLK_RIGHT, true));
    touch(SDL_FINGERDOWN, 1, 200, 500);
    frame();
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.3f, 1e-4f); // keys only
    touch(SDL_FINGERMOTION, 1, 130, 500);
    frame();
    // The larger magnitude wins and keeps its sign: 0.7 beats the keys' 0.6. Adding the two would
    // have given -0.1.
    EXPECT_NEAR(input::get_axis("Horizontal"), -0.7f, 1e-4f); // keys at 0.6 so far
    world.frames(2);
    // The held key gains 0.3 a frame: 0.9 in the third frame, then capped at 1 in the fourth,
    // which beats the stick's -0.7 even though the finger has not moved.
    EXPECT_NEAR(input::get_axis("Horizontal"), 1.0f, 1e-4f);
}

TEST_F(TouchTest, ADisabledControlLetsGo) {
    touch(SDL_FINGERDOWN, 1, 200, 500);
    touch(SDL_FINGERMOTION, 1, 260, 500);
    frame();
    // The finger is never lifted here, so disabling the control must itself end the hold and clear
    // the axis.
    stick->set_enabled(false);
    frame();
    EXPECT_EQ(input::get_axis("Horizontal"), 0.0f);
    EXPECT_FALSE(stick->held());
}

TEST_F(TouchTest, TheAreaScalesWithTheScreen) {
    device::screen().width = 2560;
    device::screen().height = 1440;
    ui::Rect r = stick->screen_area();
    // The screen is twice the 1280 x 720 reference, so the area (0, 320, 400, 400) doubles in
    // position and size.
    EXPECT_EQ(r, (ui::Rect{0, 640, 800, 800}));
    EXPECT_EQ(stick->screen_scale(), 2.0f);
}

} // namespace

namespace {

TEST_F(TouchTest, AControlUnderACanvasTakesItsRectTransformsPlace) {
    engine::SceneObject& canvas = world.object("canvas");
    canvas.add_component<ui::Canvas>(); // 1280 x 720 reference: one unit is one pixel here
    engine::SceneObject& o = world.object("jump");
    o.transform().set_parent(&canvas.transform(), false);
    auto* rt = o.add_component<ui::RectTransform>();
    rt->anchor_min = rt->anchor_max = {1, 0}; // lower right corner
    rt->pivot = {1, 0};
    rt->size_delta = {100, 100};
    auto* jump = o.add_component<input::TouchButton>();
    jump->button = "Jump";
    // Anchor and pivot both sit at the lower right, so the rectangle ends at (1280, 720) and
    // starts 100 pixels before it on each axis. Anchors count y from the bottom, the screen area
    // from the top.
    EXPECT_EQ(jump->screen_area(), (ui::Rect{1180, 620, 100, 100}));
    // The pad covers the touch point and the fire button's area reaches down to y = 700, so both
    // are switched off to leave the touch to the new button.
    pad->set_enabled(false);
    fire->set_enabled(false);
    touch(SDL_FINGERDOWN, 9, 1230, 700);
    frame();
    EXPECT_TRUE(input::get_button_down("Jump"));
}

} // namespace

namespace {

// Uses the plain fixture, so the only touch control in play is the one built here from a type name
// and JSON values. The touch at (1150, 600) falls inside its area, which spans 1100 to 1240 by 560
// to 700.
TEST_F(InputTest, TouchControlsAreBuiltFromSceneFileFields) {
    engine::SceneObject& o = world.object("jump");
    const engine::TypeInfo* type = engine::types().find("TouchButton");
    ASSERT_TRUE(type);
    engine::Component* c = type->create(o);
    ASSERT_TRUE(engine::set_field(*c, "button", "Jump"));
    ASSERT_TRUE(engine::set_field(*c, "area_position", nlohmann::json::array({1100, 560})));
    ASSERT_TRUE(engine::set_field(*c, "area_size", nlohmann::json::array({140, 140})));
    feed(finger_event(SDL_FINGERDOWN, 1, 1150 / kW, 600 / kH));
    frame();
    EXPECT_TRUE(input::get_button_down("Jump"));
    // For the other controls it is enough that their type names are registered.
    for (const char* name : {"TouchStick", "TouchLookPad"}) EXPECT_TRUE(engine::types().find(name)) << name;
}

} // namespace
