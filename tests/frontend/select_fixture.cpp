/*
 * Readies a menus test for the selection screens and the shop, and drives a rewarded video by
 * hand. The zeroed static counters outlive a test, so setup and teardown both clear them. A test
 * calls StartRewardedAds before it shows a video and WatchToTheEnd after.
 */
#include "frontend/select_fixture.h"

#include "ads/AdManager.h"
#include "frontend/ButtonListControl.h"
#include "frontend/OfferWall.h"
#include "platform/adsdk/simulation.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace selecttest {

void SelectTest::SetUp() {
    MenusTest::SetUp();
    OfferWall::counter = 0;
    ButtonListControl::totallevels = 0;
}

void SelectTest::TearDown() {
    OfferWall::counter = 0;
    ButtonListControl::totallevels = 0;
    MenusTest::TearDown();
}

void SelectTest::StartRewardedAds() {
    engine::SceneObject& holder = world_.object("AdManager");
    {
        // The inner scope ends the batch once the unit ID is set and before a frame runs.
        engine::ConstructionBatch batch(world_.engine);
        auto* manager = holder.add_component<Quorvane::AdManager>();
        manager->Android_arrayOfRewardedVideoID = {"shop-video"};
    }
    // Gives up after 8 frames; the fatal assertion below then leaves only this helper, not the
    // calling test.
    for (int i = 0; i < 8 && !Quorvane::AdManager::isRewardedVideoAvailable(); ++i) Frame();
    ASSERT_TRUE(Quorvane::AdManager::isRewardedVideoAvailable());
}

void SelectTest::WatchToTheEnd() {
    // One second past the countdown.
    adsdk::advance_overlay(adsdk::config().countdown + 1.0f);
    Frame();
    adsdk::close_overlay();
    Frames(2);
}

void SelectTest::FreshCase(const std::string& scene) {
    TearDown();
    SetUp();
    // The counter outlives the SetUp above, so successive cases get case1, case2 and so on. The
    // directory is set before the preferences are reset, and the GDPR answer is written after that
    // reset.
    const std::filesystem::path data = dir_.path() / ("case" + std::to_string(++cases_));
    std::filesystem::create_directories(data);
    device::set_data_directory(data);
    device::reset_preferences();
    device::preferences().set_int("GDPR", 1); // a returning player who answered the privacy question
    world_.engine.reset_to_empty_scene(scene);
}

engine::SceneObject& SelectTest::Inactive(const std::string& name) {
    engine::SceneObject& o = Object(name);
    o.set_active(false);
    return o;
}

ui::Text* SelectTest::TextOn(engine::SceneObject& object) { return object.add_component<ui::Text>(); }
ui::Button* SelectTest::ButtonOn(engine::SceneObject& object) { return object.add_component<ui::Button>(); }
ui::Image* SelectTest::ImageOn(engine::SceneObject& object) { return object.add_component<ui::Image>(); }

} // namespace selecttest
