/*
 * Runs menu tests frame by frame with the ad simulation kept in step. SetUp and TearDown both
 * reset the process-wide state, so nothing passes from one test to the next. Time moves only
 * through Frame, which drains ad events before and after the engine step; StartAds and CloseAd are
 * built on it.
 */
#include "frontend/menus_fixture.h"

#include "ads/AdManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/Scenes.h"
#include "frontend/FakeLoadingScript.h"
#include "frontend/InformationProvider.h"
#include "frontend/Music.h"
#include "platform/adsdk/simulation.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"

namespace menustest {

void MenusTest::ResetStatics() {
    Quorvane::AdManager::ResetForTests();
    adsdk::reset();
    GameManager::ResetForTests();
    SaveData::Instance.reset();
    FakeLoadingScript::sceneNameToLoad.clear();
    FakeLoadingScript::adCount = 0;
    Music::Instance.reset();
    InformationProvider::rateUsLink.clear();
    InformationProvider::moreFunLink.clear();
    InformationProvider::privacyPolicyLink.clear();
    audio::set_listener_volume(1.0f);
    audio::set_listener_paused(false);
    input::reset_input();
}

void MenusTest::SetUp() {
    device::set_headless(true);
    device::set_data_directory(dir_.path());
    device::reset_preferences();
    // Must follow reset_preferences, which would drop it.
    device::preferences().set_int("GDPR", 1); // a returning player who answered the privacy question
    ResetStatics();
    adsdk::Config config;
    config.latency = 0.0f;
    config.init_latency = 0.0f;
    adsdk::set_config(config);
    world_.engine.set_build_scenes(SceneBuildOrder(), [](engine::Scene&) { return true; });
}

void MenusTest::TearDown() {
    ResetStatics();
    device::reset_preferences();
    device::set_data_directory({});
}

void MenusTest::StartAds() {
    engine::SceneObject& holder = world_.object("AdManager");
    {
        // The batch holds back the component's callbacks until the unit list is set, and must
        // close before the first Frame.
        engine::ConstructionBatch batch(world_.engine);
        auto* manager = holder.add_component<Quorvane::AdManager>();
        manager->Android_arrayOfInterstitialID = {"menu-interstitial"};
    }
    // Capped at 8 frames, so an ad that never loads fails the assertion below instead of hanging.
    for (int i = 0; i < 8 && !Quorvane::AdManager::isInterstitialAvailable(); ++i) Frame();
    ASSERT_TRUE(Quorvane::AdManager::isInterstitialAvailable());
}

void MenusTest::CloseAd() {
    adsdk::close_overlay();
    // With no ad to load, this runs all 8 frames and returns without failing.
    for (int i = 0; i < 8 && !Quorvane::AdManager::isInterstitialAvailable(); ++i) Frame();
}

int MenusTest::InterstitialShows() const {
    int shows = 0;
    for (const adsdk::TraceRecord& r : adsdk::trace())
        if (r.type == "call" && r.name == "show" && r.kind == "interstitial") ++shows;
    return shows;
}

void MenusTest::Pump() {
    // Handling an event can start new work, so repeat until a drain finds nothing.
    for (;;) {
        adsdk::wait_worker_idle();
        if (adsdk::drain_events() == 0) break;
    }
}

void MenusTest::Frame(double dt) {
    Pump();
    world_.frame(dt);
    // Answers requests made during this frame before the test checks results.
    Pump();
}

void MenusTest::Frames(int n, double dt) {
    for (int i = 0; i < n; ++i) Frame(dt);
}

void MenusTest::EnterScene(const std::string& name) {
    ASSERT_TRUE(world_.engine.load_scene_now(name)) << name;
}

} // namespace menustest
