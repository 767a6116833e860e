// The menus' loading panel and the gameplay scene's fake loading screen, frame by frame on
// the virtual clock: when they ask for interstitials, when they load, what they show.

#include <gtest/gtest.h>

#include <string>

#include "frontend/FakeLoadingScript.h"
#include "frontend/loadingManager.h"
#include "frontend/menus_fixture.h"
#include "platform/engine/engine.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"

namespace {

using menustest::MenusTest;

class MenusLoadingPanel : public MenusTest {
protected:
    // A panel that is enabled as it is added (as a menu handler would activate it).
    loadingManager& AddPanel(float loading_time, Scenes next, bool show_ad = true) {
        engine::SceneObject& o = Object("Loading");
        slider_ = o.add_component<ui::Slider>();
        engine::ConstructionBatch batch(world_.engine);
        auto* panel = o.add_component<loadingManager>();
        panel->LoadingTime = loading_time;
        panel->NextScen = next;
        panel->ShowAdCall = show_ad;
        panel->loadingSlider = slider_;
        return *panel;
    }
    ui::Slider* slider_ = nullptr;
};

// LoadingTime 3 s in 0.25 s frames: the bar shows the count from before each frame's
// step, so 0.7 is first reached by the frame that begins at 2.25 s, and the load starts
// in the frame whose step reaches 3 s while the bar still shows 2.75 / 3.
TEST_F(MenusLoadingPanel, AsksForOneInterstitialAtSeventyPercentThenLoadsAtTheEnd) {
    EnterScene("MainMenu");
    StartAds();
    loadingManager& panel = AddPanel(3.0f, Scenes::modeSelection);
    Frame(); // the panel's first frame: it shows 0 and counts its first step
    int frame = 1;
    for (; frame < 9; ++frame) Frame();
    EXPECT_FLOAT_EQ(slider_->value, 2.0f / 3.0f);
    EXPECT_EQ(InterstitialShows(), 0);
    Frame(); // frame 10 begins at 2.25 s
    EXPECT_FLOAT_EQ(slider_->value, 0.75f);
    EXPECT_EQ(InterstitialShows(), 1);
    EXPECT_TRUE(panel.adShow);
    Frames(2);
    EXPECT_FLOAT_EQ(panel.CurrentTime, 3.0f);
    EXPECT_TRUE(panel.isLoading);
    EXPECT_FLOAT_EQ(slider_->value, 2.75f / 3.0f);
    EXPECT_EQ(InterstitialShows(), 1);
    Frames(4);
    EXPECT_EQ(world_.engine.active_scene().name(), "modeSelection");
}

TEST_F(MenusLoadingPanel, WhoAsksForAnInterstitial) {
    struct Case {
        const char* name;
        const char* scene;
        bool show_ad;
        float loading_time;
        int shows;
    };
    const Case cases[] = {
        {"the splash scene never asks", "SplashScreen", true, 3.0f, 0},
        {"a panel told not to ask", "MainMenu", false, 3.0f, 0},
        {"a menu panel asks once", "MainMenu", true, 3.0f, 1},
        {"a load that starts before 0.7 is shown", "MainMenu", true, 0.5f, 0},
        {"no time to fill: the load starts at once, no ad", "MainMenu", true, 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        EnterScene(c.scene);
        StartAds();
        loadingManager& panel = AddPanel(c.loading_time, Scenes::LevelSelection, c.show_ad);
        while (!panel.isLoading) Frame();
        EXPECT_EQ(InterstitialShows(), c.shows);
    }
}

// Switched off while counting it freezes; switched on again it counts from 0 and may ask once more.
TEST_F(MenusLoadingPanel, EachEnablingRestartsTheCountAndAllowsOneMoreRequest) {
    EnterScene("MainMenu");
    StartAds();
    loadingManager& panel = AddPanel(3.0f, Scenes::modeSelection);
    Frames(11);
    ASSERT_EQ(InterstitialShows(), 1);
    panel.object().set_active(false);
    CloseAd();
    const float frozen = panel.CurrentTime;
    Frames(3);
    EXPECT_FLOAT_EQ(panel.CurrentTime, frozen);
    panel.object().set_active(true);
    EXPECT_FLOAT_EQ(panel.CurrentTime, 0.0f);
    Frames(11);
    EXPECT_EQ(InterstitialShows(), 2);
    EXPECT_FALSE(panel.isLoading);
}

class MenusFakeLoading : public MenusTest {
protected:
    // The gameplay scene's screen, inactive until a caller shows it.
    FakeLoadingScript& AddScreen(float seconds) {
        engine::SceneObject& o = Object("FakeLoading");
        o.set_active(false);
        banner_ = &Object("BannerHolder");
        banner_->set_active(false);
        bg_ = o.add_component<ui::Image>();
        slider_ = o.add_component<ui::Slider>();
        auto* screen = o.add_component<FakeLoadingScript>();
        screen->maxLoadingTime = seconds;
        screen->bgImage = bg_;
        screen->arrayOfBg = {"gfx/loading_bg_1.png", "gfx/loading_bg_2.png", "gfx/loading_bg_3.png"};
        screen->loadingSlider = slider_;
        screen->mr_bannerObject = banner_;
        return *screen;
    }
    // One showing to its end: passes its 75 % point and hides itself (no target).
    void ShowOnce(FakeLoadingScript& screen) {
        screen.object().set_active(true);
        while (screen.object().active_self()) Frame();
        CloseAd();
    }
    engine::SceneObject* banner_ = nullptr;
    ui::Image* bg_ = nullptr;
    ui::Slider* slider_ = nullptr;
};

// maxLoadingTime 5 s in 0.25 s frames: 75 % at 3.75 s, 90 % at 4.5 s, the end at 5 s.
TEST_F(MenusFakeLoading, PassesItsPointsOnTheFramesAtOrAfterTheirTimes) {
    EnterScene("GamePlay");
    StartAds();
    FakeLoadingScript& screen = AddScreen(5.0f);
    FakeLoadingScript::sceneNameToLoad = "LevelSelection";
    screen.object().set_active(true);
    EXPECT_TRUE(banner_->active_self());
    EXPECT_EQ(bg_->sprite.rfind("gfx/loading_bg_", 0), 0u) << bg_->sprite;

    Frames(14);
    EXPECT_FALSE(screen.adStop);
    EXPECT_EQ(FakeLoadingScript::adCount, 0);
    Frame(); // 3.75 s
    EXPECT_TRUE(screen.adStop);
    EXPECT_EQ(FakeLoadingScript::adCount, 1);
    EXPECT_EQ(InterstitialShows(), 0); // the first showing of the process never has one
    Frames(2);
    EXPECT_TRUE(banner_->active_self());
    Frame(); // 4.5 s
    EXPECT_FALSE(banner_->active_self());
    Frame();
    EXPECT_FALSE(screen.stop);
    Frame(); // 5 s
    EXPECT_TRUE(screen.stop);
    EXPECT_FLOAT_EQ(slider_->value, 1.0f);
    Frames(4);
    EXPECT_EQ(world_.engine.active_scene().name(), "LevelSelection");
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad, ""); // cleared as its scene went
}

TEST_F(MenusFakeLoading, EverySecondShowingOfTheProcessTriesAnInterstitial) {
    EnterScene("GamePlay");
    StartAds();
    FakeLoadingScript& screen = AddScreen(1.0f);
    int shows_after[4] = {};
    for (int& shows : shows_after) {
        ShowOnce(screen);
        shows = InterstitialShows();
    }
    EXPECT_EQ(FakeLoadingScript::adCount, 4);
    EXPECT_EQ(shows_after[0], 0);
    EXPECT_EQ(shows_after[1], 1);
    EXPECT_EQ(shows_after[2], 1);
    EXPECT_EQ(shows_after[3], 2);
}

// The second showing finds nothing loaded: it still counts, so the third stays quiet.
TEST_F(MenusFakeLoading, AShowingWithoutAnAdStillCounts) {
    EnterScene("GamePlay");
    FakeLoadingScript& screen = AddScreen(1.0f);
    ShowOnce(screen);
    ShowOnce(screen);
    StartAds();
    ShowOnce(screen);
    EXPECT_EQ(InterstitialShows(), 0);
    ShowOnce(screen);
    EXPECT_EQ(InterstitialShows(), 1);
    EXPECT_EQ(FakeLoadingScript::adCount, 4);
}

TEST_F(MenusFakeLoading, WithoutATargetItRunsItsBarThenHidesItself) {
    EnterScene("GamePlay");
    FakeLoadingScript& screen = AddScreen(2.0f);
    screen.object().set_active(true);
    Frames(7);
    EXPECT_TRUE(screen.object().active_self());
    Frame();
    EXPECT_FALSE(screen.object().active_self());
    EXPECT_FALSE(banner_->active_self());
    Frames(5);
    EXPECT_EQ(world_.engine.active_scene().name(), "GamePlay");
}

// Switched off early, the screen forgets its target and hides the banner holder for good.
TEST_F(MenusFakeLoading, SwitchedOffEarlyItForgetsItsTarget) {
    EnterScene("GamePlay");
    FakeLoadingScript& screen = AddScreen(2.0f);
    FakeLoadingScript::sceneNameToLoad = "MainMenu";
    screen.object().set_active(true);
    Frames(3);
    screen.object().set_active(false);
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad, "");
    EXPECT_FALSE(banner_->active_self());
    screen.object().set_active(true);
    Frames(8);
    EXPECT_FALSE(screen.object().active_self());
    Frames(5);
    EXPECT_EQ(world_.engine.active_scene().name(), "GamePlay");
}

} // namespace
