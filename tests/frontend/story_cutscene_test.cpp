// The cut scene's leaving: 52 s on real time (a frozen game does not hold it back), the
// loading picture and the interstitial request at once, and "GamePlay" 4 s of game time
// later; every skip repeats the steps and the first load replaces the scene.

#include <map>
#include <string>

#include "core/Scenes.h"
#include "frontend/CutScenManagerScripts.h"
#include "platform/engine/engine.h"
#include "platform/ui/ui_system.h"
#include "story_fixture.h"

namespace {

constexpr const char* kGamePlayMissing = "Scene \"GamePlay\" is not in the build; the current scene keeps running.";

int InterstitialRequests() {
    // Until the ads are up, asking for an interstitial starts the advertising SDK.
    int n = 0;
    for (const adsdk::TraceRecord& r : adsdk::trace())
        if (r.type == "call" && r.name == "initialize") ++n;
    return n;
}

class StoryCutScene : public storytest::StoryTest {
protected:
    static constexpr double kFrame = 0.25;
    std::map<std::string, int> built; // scene name -> times built

    // The game's build order; "GamePlay" is left out unless asked for, as it is today.
    void start(bool with_gameplay) {
        std::vector<std::string> names = SceneBuildOrder();
        if (!with_gameplay) names[static_cast<std::size_t>(Scenes::GamePlay)].clear();
        world.engine.set_build_scenes(names, [this](engine::Scene& scene) {
            ++built[scene.name()];
            if (scene.name() != "CutScenZombie") return true;
            engine::SceneObject& panel = scene.create_object("LoadingPanel");
            panel.set_active(false);
            scene.create_object("CutScene").add_component<CutScenManagerScripts>()->LoadingPanel = &panel;
            return true;
        });
        ASSERT_TRUE(world.engine.load_scene_now("CutScenZombie"));
        world.frame(kFrame);
        started_at = world.engine.time().real_time();
    }
    double started_at = 0.0; // real time of the cut scene's first frame

    // Runs frames until `seconds` of real time have passed since the cut scene began.
    void run_until_real(double seconds) {
        while (world.engine.time().real_time() - started_at < seconds - 1e-9) world.frame(kFrame);
    }
    CutScenManagerScripts* manager() { return world.engine.find_component<CutScenManagerScripts>(); }
    bool loading_shown() {
        engine::SceneObject* panel = world.engine.find("LoadingPanel");
        return panel != nullptr && panel->active_in_hierarchy();
    }
};

TEST_F(StoryCutScene, FiftyTwoRealSecondsPassEvenWithTheGameFrozen) {
    start(false);
    world.engine.time().set_time_scale(0.0f);
    run_until_real(51.75);
    EXPECT_FALSE(loading_shown());
    run_until_real(52.0);
    EXPECT_TRUE(loading_shown());
    EXPECT_EQ(InterstitialRequests(), 1);

    // The 4 s before the load are game time: frozen, it waits.
    world.frames(40, kFrame);
    EXPECT_EQ(log.count(kGamePlayMissing), 0);
    world.engine.time().set_time_scale(1.0f);
    world.frames(15, kFrame);
    EXPECT_EQ(log.count(kGamePlayMissing), 0);
    world.frame(kFrame);
    EXPECT_EQ(log.count(kGamePlayMissing), 1);
    EXPECT_EQ(world.engine.active_scene().name(), "CutScenZombie"); // no gameplay scene yet
}

TEST_F(StoryCutScene, TheFiftyTwoSecondsStartOnceNoFullScreenAdCoversTheStory) {
    // The story's loading panel asked for an interstitial; the ad layer blocks the UI while
    // it is up. Ten seconds of it must not eat ten seconds of the story.
    ui::UiSystem ui(world.engine);
    ui.set_blocked_by_overlay(true);
    start(false);
    run_until_real(10.0);
    ui.set_blocked_by_overlay(false);
    run_until_real(61.5);
    EXPECT_FALSE(loading_shown());
    run_until_real(62.25);
    EXPECT_TRUE(loading_shown());
}

TEST_F(StoryCutScene, SkipShowsTheLoadingPictureAndLoadsFourSecondsLater) {
    start(false);
    manager()->skip();
    EXPECT_TRUE(loading_shown());
    EXPECT_EQ(InterstitialRequests(), 1);
    world.frames(15, kFrame); // 3.75 s
    EXPECT_EQ(log.count(kGamePlayMissing), 0);
    world.frame(kFrame);
    EXPECT_EQ(log.count(kGamePlayMissing), 1);
}

TEST_F(StoryCutScene, EverySkipLeavesAgainAndTheFirstLoadWins) {
    struct Case {
        const char* name;
        bool with_gameplay;
        int missing_lines; // errors logged for "GamePlay" in the end
        int gameplay_built;
    };
    const Case cases[] = {
        {"without the gameplay scene each leaving asks again", false, 3, 0},
        {"with it the first load replaces the scene, the rest go with it", true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        built.clear();
        log.clear();
        start(c.with_gameplay);
        manager()->skip();
        world.frame(kFrame);
        manager()->skip();
        world.frame(kFrame);
        manager()->skip();
        EXPECT_TRUE(loading_shown());
        world.frames(30, kFrame);
        EXPECT_EQ(log.count(kGamePlayMissing), c.missing_lines);
        EXPECT_EQ(built["GamePlay"], c.gameplay_built);
        // The 52-s mark is gone with the scene too, or asks once more without it.
        world.frames(200, kFrame);
        EXPECT_EQ(built["GamePlay"], c.gameplay_built);
        EXPECT_EQ(log.count(kGamePlayMissing), c.missing_lines + (c.with_gameplay ? 0 : 1));
    }
}

} // namespace
