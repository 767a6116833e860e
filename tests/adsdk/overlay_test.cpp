// The overlay on a running engine: it takes the touches while up, counts the rewarded video
// down on the engine clock, and closes by its button or the back key.

#include "adsdk/adsdk_fixture.h"
#include "platform/engine/reflection.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/gui.h"
#include "ui/ui_fixture.h"

namespace uitest {
// The UI fixture's recorder, registered here since its own registration lives with the UI tests.
IRONCONVOY_COMPONENT(ClickRecorder) { type.method("Clicked", &ClickRecorder::Clicked); }
} // namespace uitest

namespace {

using adsdktest::Events;

// A game menu drawn in the immediate-mode pass.
class GuiMenu : public engine::Component {
public:
    int clicks = 0;
    void on_gui() override {
        if (gui::button({540, 300, 200, 60}, "Resume")) ++clicks;
    }
};

class OverlayTest : public uitest::UiTest {
protected:
    input::InputSystem input_system{world.engine};
    adsdk::AdSdkSystem ads{world.engine};
    ui::Canvas* cv = nullptr;
    adsdk::RewardedAd rewarded{"rewarded-1"};
    Events events;

    OverlayTest() {
        adsdk::reset();
        adsdk::Config c;
        c.latency = 0.0f;
        c.countdown = 5.0f;
        adsdk::set_config(c);
        world.engine.add_system(&input_system);
        world.engine.add_system(&ads);
        set_screen(1280, 720);
        cv = canvas();
        rewarded.on_loaded = [this] { events.push_back("loaded"); };
        rewarded.on_reward_earned = [this](const adsdk::Reward&) { events.push_back("reward"); };
        rewarded.on_closed = [this] { events.push_back("closed"); };
    }
    ~OverlayTest() override {
        input::clear_scripted_input();
        world.engine.remove_system(&ads);
        world.engine.remove_system(&input_system);
        adsdk::reset();
    }

    void show_video() {
        rewarded.load(adsdk::AdRequest{}.add_extra("npa", "1"));
        adsdk::wait_worker_idle();
        world.frame();
        ASSERT_TRUE(rewarded.is_loaded());
        rewarded.show();
        ASSERT_TRUE(adsdk::overlay());
    }
};

TEST_F(OverlayTest, WhileUpItBlocksUiTapsAndTheUiAnswersAgainOnceItCloses) {
    ui::Button* play = button(cv->object(), "play", {0.5f, 0.5f}, {200, 100});
    world.frames(2);
    show_video();
    EXPECT_FALSE(adsdk::overlay()->personalised);
    EXPECT_FALSE(ui.tap(play->object()));
    tap_at({640, 360});
    world.frame();
    EXPECT_TRUE(clicks.empty());

    adsdk::close_overlay();
    world.frame();
    EXPECT_TRUE(ui.tap(play->object()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"play"}));
    EXPECT_EQ(events, (Events{"loaded", "closed"})); // closed early: no reward
}

TEST_F(OverlayTest, TheGamesImmediateModeButtonsSeeNoClickWhileItIsUp) {
    auto* menu = world.object("menu").add_component<GuiMenu>();
    world.frames(2);
    show_video();
    tap_at({640, 330});
    world.frame();
    EXPECT_EQ(menu->clicks, 0);
    adsdk::close_overlay();
    world.frame();
    tap_at({640, 330});
    world.frame();
    EXPECT_EQ(menu->clicks, 1);
}

TEST_F(OverlayTest, TappingADrawnBannerOpensItsLandingPageAndClosingItReportsClosed) {
    adsdk::BannerView banner("banner-1", adsdk::AdSize::banner(), adsdk::AdPosition::bottom);
    int closed = 0;
    banner.on_closed = [&] { ++closed; };
    banner.load({});
    adsdk::wait_worker_idle();
    world.frames(2);
    tap_at({640, 695}); // inside 480..800 x 670..720
    world.frame();
    ASSERT_TRUE(adsdk::overlay());
    EXPECT_TRUE(adsdk::overlay()->landing_page);
    adsdk::close_overlay();
    world.frame();
    EXPECT_EQ(closed, 1);
}

TEST_F(OverlayTest, TheCountdownRunsOnTheEngineClockAndTheCloseButtonEndsIt) {
    world.frames(2);
    show_video();
    world.frames(45); // 4.5 s
    EXPECT_EQ(events, (Events{"loaded"}));
    world.frames(6);
    EXPECT_EQ(events, (Events{"loaded", "reward"}));
    ASSERT_TRUE(adsdk::overlay());
    EXPECT_TRUE(adsdk::overlay()->rewarded);

    tap_at({1280 - 12 - 57.6f / 2, 12 + 57.6f / 2}); // the close button, top right
    world.frame();
    world.frame();
    EXPECT_FALSE(adsdk::overlay());
    EXPECT_EQ(events, (Events{"loaded", "reward", "closed"}));
}

// What the screen under the ad hears of the back key.
class BackKeyListener : public engine::Component {
public:
    int presses = 0;
    void on_frame() override {
        if (input::get_key_down(input::Key::Back)) ++presses;
    }
};

TEST_F(OverlayTest, TheBackKeyClosesItAndOnlyIt) {
    auto* listener = world.object("menu").add_component<BackKeyListener>();
    world.frames(2);
    show_video();
    input::set_scripted_key(input::Key::Back, true);
    world.frame();
    world.frame();
    EXPECT_FALSE(adsdk::overlay());
    EXPECT_EQ(events, (Events{"loaded", "closed"}));
    EXPECT_EQ(listener->presses, 0); // the press went to the ad
    input::set_scripted_key(input::Key::Back, false);
    world.frame();
    input::set_scripted_key(input::Key::Back, true);
    world.frame();
    EXPECT_EQ(listener->presses, 1); // with no ad up, the screen hears it
}

} // namespace
