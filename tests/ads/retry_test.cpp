/*
 * Checks how slots retry failed loads and how an interstitial show picks its slot. Units are
 * scripted to fail always or a set number of times, then frames are run for longer than the
 * retries take. Spacing is judged by the game times that the fixture notes during Run, and totals
 * by the count of load calls.
 */
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads_fixture.h"
#include "platform/engine/engine.h"

using Quorvane::AdManager;

namespace {

class RetryTest : public adstest::AdsTest {
  protected:
    // Picks one unit's entries from the times noted during Run, in the order in which the loads
    // appeared.
    std::vector<double> LoadTimes(const std::string& unit) const {
        std::vector<double> out;
        for (const auto& [id, t] : load_times_)
            if (id == unit) out.push_back(t);
        return out;
    }
};

} // namespace

TEST_F(RetryTest, ASlotThatAlwaysFailsLoadsSevenTimesTenSecondsApart) {
    struct Case {
        const char* kind;
        void (*configure)(AdManager&);
    };
    const Case cases[] = {
        {"banner",
         [](AdManager& m) {
             m.Android_arrayOfBannerID = {{Quorvane::BannerAdType::BANNER, "dead"}};
         }},
        {"interstitial", [](AdManager& m) { m.Android_arrayOfInterstitialID = {"dead"}; }},
        {"rewarded", [](AdManager& m) { m.Android_arrayOfRewardedVideoID = {"dead"}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        TearDown();
        SetUp();
        adsdk::script_outcomes("dead", {adsdk::Outcome::always});
        AddManager(c.configure);
        // Seven loads take about sixty seconds, so the rest of the run would expose an eighth.
        Run(200.0);

        const std::vector<double> times = LoadTimes("dead");
        // The first load plus six retries.
        ASSERT_EQ(times.size(), 7u);
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_NEAR(times[i] - times[i - 1], 10.0, 0.15);
    }
}

TEST_F(RetryTest, RetriesWaitOnGameTimeAndStandStillWhilePaused) {
    adsdk::script_outcomes("dead", {adsdk::Outcome::always});
    AddManager([](AdManager& m) { m.Android_arrayOfInterstitialID = {"dead"}; });
    Run(1.0);
    ASSERT_EQ(CountCalls("load", "dead"), 1);

    // The frames still advance by sixty seconds, six times the retry delay, but game time stands
    // still and so does the wait.
    world_.engine.time().set_time_scale(0.0f);
    Run(60.0);
    EXPECT_EQ(CountCalls("load", "dead"), 1);

    world_.engine.time().set_time_scale(1.0f);
    // With the second before the pause this makes about 11.5 seconds of game time: past the first
    // retry at ten and well short of the next at twenty.
    Run(10.5);
    EXPECT_EQ(CountCalls("load", "dead"), 2);
}

TEST_F(RetryTest, ASuccessResetsTheCounterSoTheNextFailuresRetryAgain) {
    // Five failures, a fill, then failures for good: the run after the fill gets six
    // retries of its own.
    adsdk::script_outcomes("flaky", {5});
    AddManager([](AdManager& m) { m.Android_arrayOfInterstitialID = {"flaky"}; });
    // Five failures ten seconds apart put the sixth load, the one that fills, at about fifty
    // seconds.
    Run(60.0);
    ASSERT_EQ(CountCalls("load", "flaky"), 6);
    ASSERT_TRUE(AdManager::isInterstitialAvailable());

    adsdk::script_outcomes("flaky", {adsdk::Outcome::always});
    AdManager::ShowInterstitial();
    adsdk::close_overlay(); // the close asks for a new one at once
    Run(200.0);
    // The load asked for by the close and its six retries come on top of the first six. A counter
    // that kept the five earlier failures would stop sooner.
    EXPECT_EQ(CountCalls("load", "flaky"), 6 + 7);
}

TEST_F(RetryTest, InterstitialShowTakesTheFirstLoadedSlot) {
    adsdk::script_outcomes("dead", {adsdk::Outcome::always});
    // The failing unit is listed first, so the show has to pass over slot 0 to reach the loaded
    // one.
    AddManager([](AdManager& m) { m.Android_arrayOfInterstitialID = {"dead", "live"}; });
    Run(1.0);

    AdManager::ShowInterstitial();
    ASSERT_TRUE(adsdk::overlay().has_value());
    EXPECT_EQ(adsdk::overlay()->ad_unit_id, "live");

    // Shown means no longer loaded: a second call finds nothing until the close reloads it.
    AdManager::ShowInterstitial();
    EXPECT_EQ(CountCalls("show", "live"), 1);
    EXPECT_FALSE(AdManager::isInterstitialAvailable());
    adsdk::close_overlay();
    Run(1.0);
    EXPECT_TRUE(AdManager::isInterstitialAvailable());
    EXPECT_EQ(CountCalls("load", "live"), 2);
}
