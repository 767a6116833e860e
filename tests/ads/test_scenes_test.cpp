/*
 * Loads whole scene files and operates them through their buttons, checking the effect on the ad
 * network or on the scene. Load reads a scene into the test world, and Tap presses a named button
 * and runs a few frames so that its effect is settled before the next check. The UI system has to
 * be registered with the engine for the duration of a test.
 */
#include <string>

#include "ads/AdManager.h"
#include "ads_fixture.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/ui_system.h"

using Quorvane::AdManager;

namespace {

class TestScenesTest : public adstest::AdsTest {
  protected:
    TestScenesTest() { world_.engine.add_system(&ui_); }
    // The member ui_ is destroyed before the base class's world_, so the engine has to let go of
    // it first or it would keep a dangling pointer.
    ~TestScenesTest() override { world_.engine.remove_system(&ui_); }

    // A failed ASSERT here leaves only this helper and not the calling test, so the test goes on
    // and fails at its own checks.
    void Load(const std::string& name) {
        const std::string path =
            std::string(IRONCONVOY_TEST_ASSET_DIR) + "/scenes/" + name + ".json";
        const engine::SceneFileLoad load = engine::load_scene_file(world_.scene(), path);
        ASSERT_TRUE(load.loaded);
        EXPECT_EQ(load.problems, 0);
    }
    void Tap(const std::string& object) {
        engine::SceneObject* o = world_.engine.find(object);
        ASSERT_NE(o, nullptr) << object;
        EXPECT_TRUE(ui::tap(*o)) << object;
        // Handlers may act over the next frames and the network answers between them, so the short
        // run comes before the caller looks at the result.
        Run(0.2);
    }

    ui::UiSystem ui_{world_.engine};
};

} // namespace

TEST_F(TestScenesTest, TheAdSceneHasAWorkingButtonPerOperation) {
    engine::LogCapture log;
    Load("AdTest");
    Run(1.0);
    ASSERT_NE(AdManager::instance.get(), nullptr);
    // The manager came from the scene file but has moved itself to the persistent scene.
    EXPECT_EQ(&AdManager::instance->object().scene(), &world_.engine.persistent_scene());
    ASSERT_TRUE(AdManager::IsInitialized());
    EXPECT_EQ(AdManager::arrayOfBanners.size(), 2u);

    Tap("btnShowBanner");
    ASSERT_EQ(adsdk::visible_banners().size(), 1u);
    EXPECT_EQ(adsdk::visible_banners()[0].ad_unit_id, "test-banner");
    // A y of 0 is the top edge, so this button shows the banner at the top.
    EXPECT_EQ(adsdk::visible_banners()[0].rect.y, 0);
    Tap("btnHideBanner");
    EXPECT_TRUE(adsdk::visible_banners().empty());

    Tap("btnShowInterstitial");
    ASSERT_TRUE(adsdk::overlay().has_value());
    EXPECT_EQ(adsdk::overlay()->kind, adsdk::AdKind::interstitial);
    adsdk::close_overlay();
    Run(0.5);

    Tap("btnShowRewardBasedVideo");
    ASSERT_TRUE(adsdk::overlay().has_value());
    adsdk::advance_overlay(adsdk::config().countdown + 1.0f);
    // The reward has to be delivered before the overlay is closed, or the video could count as
    // abandoned.
    Pump();
    adsdk::close_overlay();
    Run(0.5);
    EXPECT_EQ(log.count("Rewarded Complete."), 1);

    Tap("btnToggleBox");
    Run(0.5);
    // The medium rectangle is placed once, although frames go on running after the tap.
    EXPECT_EQ(CountCalls("set_position", "test-medium-rectangle"), 1);
    // A warning or an error from any step above fails the test, and its text is printed.
    for (const engine::LogRecord& r : log.records())
        EXPECT_EQ(r.level, engine::LogLevel::Info) << r.text;
}

TEST_F(TestScenesTest, TheLevelSceneDropsThePlayerAtTheChosenSpawnPoint) {
    Load("LevelTest");
    Run(0.2);
    engine::SceneObject* player = nullptr;
    // The player starts inactive and find does not return inactive objects, so the full list is
    // searched with inactive ones included.
    for (engine::SceneObject* o : world_.engine.all_objects(true))
        if (o->name() == "Player") player = o;
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->active_self());
    // The cursor has to be free at this stage, since a level is chosen by pressing a button.
    EXPECT_TRUE(input::cursor_visible());
    EXPECT_FALSE(input::cursor_locked());

    Tap("btnLevel4"); // the fourth button uses the first point
    EXPECT_TRUE(player->active_self());
    const engine::Vec3 at = player->transform().position();
    // The first spawn point lies at the origin, so the position must match it exactly.
    EXPECT_EQ(at, (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(world_.engine.find("LevelSelectionPanel"), nullptr); // deactivated
    EXPECT_NE(world_.engine.find("fpsUI"), nullptr);
}
