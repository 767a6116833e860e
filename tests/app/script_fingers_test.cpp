// Fingers in automation scripts: several at once, drags and pinches over time, and taps
// that go through the touch path in touch-only mode.
#include <gtest/gtest.h>

#include <cmath>

#include "app/script_fixture.h"
#include "platform/engine/handler.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_stick.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace {

using scripttest::Status;

class FingerTapCounter : public engine::Component {
public:
    void Tapped() { device::preferences().set_int("FingerTaps", device::preferences().get_int("FingerTaps", 0) + 1); }
};

IRONCONVOY_COMPONENT(FingerTapCounter) { type.method("Tapped", &FingerTapCounter::Tapped); }

// Screen 1280 x 720: a move stick in the lower left, a fire button in the lower right.
class ScriptFingers : public scripttest::ScriptFixture {
protected:
    input::TouchStick* stick = nullptr;

    ScriptFingers() {
        input::set_touch_only(true); // as on a phone: the mouse bindings stay out of it
        stick = world.object("stick").add_component<input::TouchStick>();
        stick->area_position = {0, 320};
        stick->area_size = {400, 400};
        stick->radius = 100;
        auto* fire = world.object("fire").add_component<input::TouchButton>();
        fire->area_position = {1100, 540};
        fire->area_size = {160, 160};
        fire->button = "Fire1";
    }
    ~ScriptFingers() override { input::set_touch_only(false); }
    bool load(std::string_view text) { return runner.load_text(text, "f.txt"); }
};

TEST_F(ScriptFingers, TwoFingersDriveTwoControlsAtOnce) {
    // Fractions of 1280 x 720: the stick's area centre is (200, 520), the button's (1180, 620).
    ASSERT_TRUE(load("finger 0 down 0.15625 0.7222\nfinger 1 down 0.921875 0.8611\nwait 1 frames\n"
                     "finger 0 move 0.234375 0.7222\nwait 1 frames\nfinger 1 up\nwait 2 frames\nfinger 0 up\n"));
    step();
    EXPECT_TRUE(stick->held());
    EXPECT_TRUE(input::get_button("Fire1"));
    step();
    EXPECT_NEAR(input::get_axis("Horizontal"), 1.0f, 1e-3f); // 100 px to the right: full deflection
    EXPECT_TRUE(input::get_button("Fire1"));
    step();
    step();
    EXPECT_FALSE(input::get_button("Fire1"));
    EXPECT_TRUE(stick->held()); // the other finger is still down
    step();
    step();
    EXPECT_EQ(runner.status(), Status::Passed) << runner.message();
    EXPECT_FALSE(stick->held());
}

TEST_F(ScriptFingers, ADragMovesItsFingerOverTheSecondsThenLiftsIt) {
    ASSERT_TRUE(load("drag 0.15625 0.7222 0.234375 0.7222 0.4\n"));
    step(); // down at the start
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.0f, 1e-3f);
    step();
    step(); // 0.2 of 0.4 s: half way
    EXPECT_NEAR(input::get_axis("Horizontal"), 0.5f, 0.05f);
    for (int i = 0; i < 3; ++i) step();
    EXPECT_NEAR(input::get_axis("Horizontal"), 1.0f, 1e-3f); // held at the end point for a frame
    step();
    step();
    EXPECT_EQ(runner.status(), Status::Passed) << runner.message();
    EXPECT_FALSE(stick->held());
}

TEST_F(ScriptFingers, APinchSpreadsTwoFingersEvenlyAboutItsCentre) {
    ASSERT_TRUE(load("pinch 0.5 0.3 0.1 0.5 0.5\n"));
    auto spread = [] {
        const auto& fingers = input::touches();
        EXPECT_EQ(fingers.size(), 2u);
        if (fingers.size() != 2) return 0.0f;
        EXPECT_NEAR(fingers[0].position.x + fingers[1].position.x, 1280.0f, 0.5f); // centred on 640
        EXPECT_NEAR(fingers[0].position.y, 216.0f, 0.5f);
        return std::fabs(fingers[1].position.x - fingers[0].position.x);
    };
    step(); // down 0.1 of the width apart
    EXPECT_NEAR(spread(), 128.0f, 0.5f);
    step(); // 0.1 of 0.5 s later: a fifth of the way to 0.5 apart
    EXPECT_NEAR(spread(), 230.4f, 0.5f);
    for (int i = 0; i < 4; ++i) step();
    EXPECT_NEAR(spread(), 640.0f, 0.5f);
    step();
    EXPECT_TRUE(input::touches().empty());
    step();
    EXPECT_EQ(runner.status(), Status::Passed) << runner.message();
}

TEST_F(ScriptFingers, InTouchOnlyModeATapIsAFingerOnTheElement) {
    engine::SceneObject& canvas = world.object("Canvas");
    canvas.add_component<ui::Canvas>();
    engine::SceneObject& b = world.object("PlayButton");
    b.transform().set_parent(&canvas.transform(), false);
    b.add_component<ui::RectTransform>()->size_delta = {200, 80};
    b.add_component<FingerTapCounter>();
    engine::Handler h;
    h.target = &b;
    h.method = "Tapped";
    b.add_component<ui::Button>()->on_click.push_back(h);
    world.frame(); // laid out once

    ASSERT_TRUE(load("tap PlayButton\nexpect pref FingerTaps 1\ntap at 0.5 0.5\nexpect pref FingerTaps 2\n"
                     "tap at 0.05 0.05\nexpect pref FingerTaps 2\n"));
    for (int i = 0; i < 12 && !runner.finished(); ++i) {
        step();
        if (i == 0) {
            EXPECT_FALSE(input::touches().empty()); // a real finger, not a direct click
        }
    }
    EXPECT_EQ(runner.status(), Status::Passed) << runner.message();
}

} // namespace
