// The immediate-mode pass: buttons answer clicks in their rect, headless.

#include "platform/ui/gui.h"
#include "ui/ui_fixture.h"

namespace {

using engine::Vec2;

// A pause menu in miniature: a dimmed screen, a help box and two buttons.
class MenuProbe : public engine::Component {
public:
    int resumed = 0;
    int quit = 0;
    int passes = 0;
    engine::Color tint_seen;
    void on_gui() override {
        ++passes;
        gui::box({0, 0, static_cast<float>(gui::screen_width()), static_cast<float>(gui::screen_height())},
                 "", gui::box_style());
        gui::box({20, 20, 300, 120}, "Hold C to crouch, H for help");
        if (gui::button({540, 300, 200, 60}, "Resume")) ++resumed;
        gui::set_color({1, 1, 1, 0.5f});
        tint_seen = gui::color();
        if (gui::button({540, 400, 200, 60}, "Quit")) ++quit;
    }
};

class GuiTest : public uitest::UiTest {
protected:
    MenuProbe* menu = world.object("menu").add_component<MenuProbe>();
    void SetUp() override { world.frames(2); } // on_gui starts after the first frame
    void click(Vec2 press, Vec2 release) {
        ui.pointer_event(press, true);
        ui.pointer_event(release, false);
        world.frame();
    }
};

TEST_F(GuiTest, AButtonIsTrueOnceForAClickInsideItsRect) {
    ASSERT_GT(menu->passes, 0);
    click({640, 330}, {650, 340});
    EXPECT_EQ(menu->resumed, 1);
    EXPECT_EQ(menu->quit, 0);
    world.frame(); // the click is not seen again
    EXPECT_EQ(menu->resumed, 1);

    click({640, 430}, {640, 430});
    EXPECT_EQ(menu->quit, 1);
    EXPECT_EQ(menu->tint_seen, (engine::Color{1, 1, 1, 0.5f}));
}

TEST_F(GuiTest, APressOrReleaseOutsideTheRectIsNoClick) {
    click({640, 330}, {100, 100});
    click({100, 100}, {640, 330});
    click({10, 10}, {10, 10});
    EXPECT_EQ(menu->resumed, 0);
}

// The GUI's screen is the safe area: its 0, 0 is the safe area's corner, its size the safe
// area's, and a button answers where it is drawn, clear of the notch.
TEST_F(GuiTest, ItsScreenIsTheSafeArea) {
    struct Probe : engine::Component {
        int width = 0, height = 0, clicks = 0;
        gui::Rect whole;
        void on_gui() override {
            width = gui::screen_width();
            height = gui::screen_height();
            whole = gui::whole_screen();
            if (gui::button({0, 0, 100, 60}, "Corner")) ++clicks;
        }
    };
    const struct {
        device::SafeInsets insets;
        gui::Rect whole;
        Vec2 inside, covered; // screen pixels: on the button, and where it would be without insets
    } cases[] = {
        {{120, 0, 0, 0}, {-120, 0, 2400, 1080}, {130, 30}, {50, 30}},
        {{0, 60, 0, 40}, {0, -60, 2400, 1080}, {50, 70}, {50, 30}},
    };
    set_screen(2400, 1080);
    auto* probe = world.object("probe").add_component<Probe>();
    for (const auto& c : cases) {
        device::screen().safe_insets = c.insets;
        probe->clicks = 0;
        world.frame();
        EXPECT_EQ(probe->width, 2400 - static_cast<int>(c.insets.left + c.insets.right));
        EXPECT_EQ(probe->height, 1080 - static_cast<int>(c.insets.top + c.insets.bottom));
        EXPECT_EQ(probe->whole.x, c.whole.x);
        EXPECT_EQ(probe->whole.y, c.whole.y);
        EXPECT_EQ(probe->whole.width, c.whole.width);
        EXPECT_EQ(probe->whole.height, c.whole.height);
        click(c.covered, c.covered);
        EXPECT_EQ(probe->clicks, 0);
        click(c.inside, c.inside);
        EXPECT_EQ(probe->clicks, 1);
    }
}

TEST(GuiOutsideThePass, DrawsNothingAndButtonsReadFalse) {
    EXPECT_FALSE(gui::button({0, 0, 100, 100}, "x"));
    gui::box({0, 0, 10, 10}, "nothing");
    EXPECT_EQ(gui::screen_width(), device::screen().width);
}

} // namespace
