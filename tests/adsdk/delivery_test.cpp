// Events reach the game only at a drain on the main thread, and only for live ad objects.

#include <thread>

#include "adsdk/adsdk_fixture.h"

namespace {

using adsdk::AdKind;
using adsdktest::AdProbe;
using adsdktest::Events;

class DeliveryTest : public adsdktest::AdSdkTest {};

TEST_F(DeliveryTest, AnswersWaitForTheDrainAndRunOnTheDrainingThread) {
    std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> seen;
    adsdk::InterstitialAd ad("unit");
    ad.on_loaded = [&] { seen.push_back(std::this_thread::get_id()); };
    bool initialised = false;
    adsdk::Sdk::initialize([&](const adsdk::InitializationStatus&) {
        initialised = true;
        seen.push_back(std::this_thread::get_id());
    });
    ad.load({});

    adsdk::wait_worker_idle(); // the worker has answered, nothing has run
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(ad.is_loaded());
    EXPECT_FALSE(adsdk::Sdk::initialized());

    EXPECT_EQ(adsdk::drain_events(), 2);
    EXPECT_TRUE(initialised);
    EXPECT_TRUE(ad.is_loaded());
    EXPECT_EQ(seen, (std::vector<std::thread::id>{main, main}));
}

TEST_F(DeliveryTest, InitialisationReportsBothAdaptersReady) {
    adsdk::InitializationStatus status;
    adsdk::Sdk::initialize([&](const adsdk::InitializationStatus& s) { status = s; });
    settle();
    ASSERT_EQ(status.adapters.size(), 2u);
    EXPECT_EQ(status.adapters.at(adsdk::ConsentAdapter::name).state, adsdk::AdapterState::ready);
    EXPECT_EQ(status.adapters.at(adsdk::DataUseAdapter::name).state, adsdk::AdapterState::ready);
}

TEST_F(DeliveryTest, AFailureKnownAtOnceStillWaitsForTheDrain) {
    AdProbe probe(AdKind::interstitial, "unit");
    probe.show();
    EXPECT_TRUE(probe.events.empty());
    adsdk::drain_events();
    EXPECT_EQ(probe.events, (Events{"failed_to_show"}));
}

TEST_F(DeliveryTest, AnswersForDroppedOrReloadedAdsAreDropped) {
    adsdk::script_outcomes("reloaded", adsdk::Outcome{.failures = 1});
    AdProbe dropped(AdKind::rewarded, "dropped");
    AdProbe reloaded(AdKind::banner, "reloaded");
    dropped.load();
    reloaded.load(); // fails, but is superseded by the next load before the drain
    reloaded.load();
    adsdk::wait_worker_idle();
    dropped.drop();
    adsdk::drain_events();
    EXPECT_TRUE(dropped.events.empty());
    EXPECT_EQ(reloaded.events, (Events{"loaded"}));
}

TEST_F(DeliveryTest, AHandlerMayDestroyTheAdWhoseEventItHandles) {
    // As a slot does when a closed banner is requested again.
    auto view = std::make_unique<adsdk::BannerView>("unit", adsdk::AdSize::banner(), adsdk::AdPosition::top);
    int closed = 0;
    view->on_closed = [&] {
        ++closed;
        view = std::make_unique<adsdk::BannerView>("unit", adsdk::AdSize::banner(), adsdk::AdPosition::top);
    };
    view->load({});
    settle();
    ASSERT_TRUE(adsdk::click_banner("unit"));
    EXPECT_TRUE(adsdk::overlay()->landing_page);
    adsdk::close_overlay();
    settle();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(view->is_loaded());
}

TEST_F(DeliveryTest, AnAnswerWithALatencyIsNotDueAtOnce) {
    adsdk::script_outcomes(AdKind::interstitial, adsdk::Outcome{.latency = 60.0f});
    AdProbe probe(AdKind::interstitial, "unit");
    probe.load();
    settle();
    EXPECT_TRUE(probe.events.empty());
}

// A run on a virtual clock: answers come when that clock passes their latency, not before,
// however long the machine takes between frames.
TEST_F(DeliveryTest, FollowingTheRunClockAnswersWhenThatClockPassesTheLatency) {
    adsdk::follow_run_clock(true);
    adsdk::script_outcomes(AdKind::interstitial, adsdk::Outcome{.latency = 1.5f});
    AdProbe probe(AdKind::interstitial, "unit");
    adsdk::advance_run_clock(10.0);
    probe.load(); // due at 11.5 on the run's clock
    for (double now : {10.5, 11.0, 11.49}) {
        adsdk::advance_run_clock(now);
        adsdk::drain_events();
        EXPECT_TRUE(probe.events.empty()) << now;
    }
    adsdk::advance_run_clock(11.5);
    adsdk::drain_events();
    EXPECT_EQ(probe.events, (Events{"loaded"}));
    adsdk::reset();
    EXPECT_FALSE(adsdk::following_run_clock());
}

} // namespace
