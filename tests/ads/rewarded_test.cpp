/*
 * Checks when a rewarded video's handler runs and when the slot asks for its next video. Tests
 * script an outcome, show the video with a counting handler and let WatchToTheEnd play and close
 * it. Only a reward may run the handler, and it must do so before the slot is reloaded.
 */
#include <string>

#include "ads/AdManager.h"
#include "ads/DemoCalling.h"
#include "ads/RewardedVideoObject.h"
#include "ads_fixture.h"
#include "platform/engine/log.h"

using Quorvane::AdManager;

namespace {

class RewardedTest : public adstest::AdsTest {
  protected:
    void Configure() {
        AddManager([](AdManager& m) { m.Android_arrayOfRewardedVideoID = {"video"}; });
        Run(1.0);
    }
    // Lets the video play to its end (or to wherever the script closes it).
    void WatchToTheEnd() {
        // One second past the countdown makes sure the reward is due, and the Pump delivers it
        // before the overlay closes.
        adsdk::advance_overlay(adsdk::config().countdown + 1.0f);
        Pump();
        adsdk::close_overlay();
        Run(1.0);
    }
};

} // namespace

TEST_F(RewardedTest, TheHandlerRunsOnceOnARewardBeforeTheNextVideoIsRequested) {
    Configure();
    ASSERT_TRUE(AdManager::isRewardedVideoAvailable());
    int runs = 0;
    // A value no count can have, so a handler that never ran cannot pass for one that saw no
    // loads.
    int loads_when_run = -1;
    AdManager::ShowRewardBasedVideo([&] {
        ++runs;
        loads_when_run = CountCalls("load", "video");
    });
    WatchToTheEnd();

    EXPECT_EQ(runs, 1);
    // Inside the handler only the original load is on record; the second one follows after it.
    EXPECT_EQ(loads_when_run, 1);
    EXPECT_EQ(CountCalls("load", "video"), 2);
    EXPECT_TRUE(AdManager::isRewardedVideoAvailable());
}

TEST_F(RewardedTest, NoRewardNoHandler) {
    struct Case {
        const char* label;
        adsdk::Outcome outcome;
    };
    // The values are, in order, the number of failed loads, whether showing fails and whether the
    // video closes early. A leading 0 therefore lets the first load succeed.
    const Case cases[] = {
        {"never loads", {adsdk::Outcome::always}},
        {"fails to show", {0, true}},
        {"closed before the reward", {0, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        adsdk::script_outcomes("video", c.outcome);
        Configure();
        int runs = 0;
        AdManager::ShowRewardBasedVideo([&] { ++runs; });
        // The same steps run in each case, even where no video was loaded, so a late handler call
        // would still be counted.
        WatchToTheEnd();
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(RewardedTest, AVideoClosedEarlyLeavesTheSlotEmpty) {
    adsdk::script_outcomes("video", {0, false, true});
    Configure();
    AdManager::ShowRewardBasedVideo([] {});
    WatchToTheEnd();
    EXPECT_FALSE(AdManager::isRewardedVideoAvailable());
    // An early close does not trigger a reload, unlike the close after a reward.
    EXPECT_EQ(CountCalls("load", "video"), 1);
}

TEST_F(RewardedTest, TheDemoButtonLogsOnlyOnAReward) {
    engine::LogCapture log;
    adsdk::script_outcomes("video", {adsdk::Outcome::always});
    Configure();
    auto* demo = world_.object("demo").add_component<DemoCalling>();
    demo->ShowRewardBasedVideo();
    WatchToTheEnd();
    EXPECT_EQ(log.count("Rewarded Complete."), 0);
    // Debug mode is off, so the failed load and the show without a video leave no records either.
    EXPECT_TRUE(log.records().empty());

    adsdk::script_outcomes("video", {});
    // The slot's own retry is still seconds away, so the video is requested directly now that
    // loads succeed.
    AdManager::arrayOfRewardedVideo[0]->RequestRewardBasedVideo();
    Run(1.0);
    demo->ShowRewardBasedVideo();
    WatchToTheEnd();
    EXPECT_EQ(log.count(engine::LogLevel::Info, "Rewarded Complete."), 1);
}
