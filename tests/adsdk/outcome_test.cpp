// Scripted outcomes per ad kind and per ad unit, from C++ and from the JSON configuration.

#include "adsdk/adsdk_fixture.h"
#include "platform/engine/log.h"

namespace {

using adsdk::AdKind;
using adsdk::Outcome;
using adsdktest::AdProbe;
using adsdktest::Events;

class OutcomeTest : public adsdktest::AdSdkTest {
protected:
    // Loads up to `loads` times until one fills, then (full-screen kinds) shows the ad, lets
    // a rewarded countdown run out and closes the overlay.
    Events play(AdProbe& probe, int loads) {
        // Each pass settles before it looks, because a load is answered only when events are
        // drained. The limit matters for a unit that never fills, which would otherwise loop
        // forever.
        for (int i = 0; i < loads; ++i) {
            probe.load();
            settle();
            if (probe.is_loaded()) break;
        }
        // A banner opens no overlay, so its events end with the load.
        if (probe.is_loaded() && probe.kind() != AdKind::banner) {
            probe.show();
            adsdk::advance_overlay(0.0f);
            // Exactly the countdown is enough to earn the reward. If the ad failed to show there
            // is no overlay, and the advance and close calls add no events.
            adsdk::advance_overlay(adsdk::config().countdown);
            // Delivers the reward before the overlay is closed, so the two events are recorded in
            // separate steps.
            settle();
            adsdk::close_overlay();
            settle();
        }
        return probe.events;
    }
};

// One scripted outcome and the full list of events it should give. `loads` is an upper limit:
// "banner fails twice" allows five, but play() stops at the third, which fills.
struct Case {
    const char* name;
    AdKind kind;
    Outcome outcome;
    int loads;
    Events expected;
};

// The first n loads fail and the next one fills; with Outcome::always none ever does.
Outcome failing(int n) {
    Outcome o;
    o.failures = n;
    return o;
}

// The ad loads normally and fails only when it is shown, so "loaded" still comes first.
Outcome show_failing() {
    Outcome o;
    o.fail_to_show = true;
    return o;
}

Outcome closed_early() {
    Outcome o;
    o.close_before_reward = true;
    return o;
}

TEST_F(OutcomeTest, EachScriptedOutcomeGivesItsEventsPerKind) {
    const std::vector<Case> cases = {
        {"banner fill", AdKind::banner, {}, 1, {"loaded"}},
        {"banner fails always", AdKind::banner, failing(Outcome::always), 3,
         {"failed_to_load", "failed_to_load", "failed_to_load"}},
        {"banner fails twice", AdKind::banner, failing(2), 5, {"failed_to_load", "failed_to_load", "loaded"}},
        {"interstitial fill", AdKind::interstitial, {}, 1, {"loaded", "closed"}},
        {"interstitial fails always", AdKind::interstitial, failing(Outcome::always), 7, Events(7, "failed_to_load")},
        {"interstitial fails once", AdKind::interstitial, failing(1), 3, {"failed_to_load", "loaded", "closed"}},
        {"interstitial fails to show", AdKind::interstitial, show_failing(), 1, {"loaded", "failed_to_show"}},
        {"rewarded fill", AdKind::rewarded, {}, 1, {"loaded", "reward 10 coins", "closed"}},
        {"rewarded fails always", AdKind::rewarded, failing(Outcome::always), 2, Events(2, "failed_to_load")},
        {"rewarded fails three times", AdKind::rewarded, failing(3), 9,
         {"failed_to_load", "failed_to_load", "failed_to_load", "loaded", "reward 10 coins", "closed"}},
        {"rewarded fails to show", AdKind::rewarded, show_failing(), 1, {"loaded", "failed_to_show"}},
        {"rewarded closed before the reward", AdKind::rewarded, closed_early(), 1, {"loaded", "closed"}},
    };
    // Each case gets a new probe with an empty event list, and the scripts are cleared so that no
    // outcome from an earlier kind stays in force.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        adsdk::clear_scripts();
        // Scripted by kind: "unit" has no script of its own that would take precedence.
        adsdk::script_outcomes(c.kind, c.outcome);
        AdProbe probe(c.kind, "unit");
        EXPECT_EQ(play(probe, c.loads), c.expected);
        EXPECT_FALSE(adsdk::overlay());
    }
}

// The default Outcome given to "good" fills, which overrides the failing script of its kind. "bad"
// is used for two kinds to show that the interstitial script follows the kind and not the unit's
// name: the rewarded ad with that name still loads.
TEST_F(OutcomeTest, AnAdUnitsScriptBeatsItsKindsAndOtherUnitsKeepTheKinds) {
    adsdk::script_outcomes(AdKind::interstitial, failing(Outcome::always));
    adsdk::script_outcomes("good", Outcome{});
    AdProbe good(AdKind::interstitial, "good");
    AdProbe bad(AdKind::interstitial, "bad");
    AdProbe other_kind(AdKind::rewarded, "bad");
    good.load();
    bad.load();
    other_kind.load();
    settle();
    EXPECT_EQ(good.events, (Events{"loaded"}));
    EXPECT_EQ(bad.events, (Events{"failed_to_load"}));
    EXPECT_EQ(other_kind.events, (Events{"loaded"}));
}

TEST_F(OutcomeTest, ClosingARewardedVideoBeforeItsCountdownEndsEarnsNothing) {
    AdProbe probe(AdKind::rewarded, "unit");
    probe.load();
    settle();
    probe.show();
    EXPECT_FALSE(probe.is_loaded()); // from the moment it is shown
    // Stops half a second short of the reward.
    adsdk::advance_overlay(adsdk::config().countdown - 0.5f);
    // An ASSERT, as the next line reads through the overlay.
    ASSERT_TRUE(adsdk::overlay());
    EXPECT_FALSE(adsdk::overlay()->rewarded);
    EXPECT_TRUE(adsdk::close_overlay());
    // Far more time than the countdown needed, to show that a closed video cannot still pay out
    // later.
    adsdk::advance_overlay(10.0f); // nothing up any more
    settle();
    EXPECT_EQ(probe.events, (Events{"loaded", "closed"}));
}

TEST_F(OutcomeTest, WithAutoCloseAnOverlayFinishesOnItsOwnAfterTheReward) {
    adsdk::Config c = adsdk::config();
    c.auto_close = 1.0f; // shorter than the countdown: the reward still comes first
    adsdk::set_config(c);
    AdProbe probe(AdKind::rewarded, "unit");
    probe.load();
    settle();
    probe.show();
    // Auto-close time has already passed here, but the overlay stays up because the reward is
    // still 0.1 seconds away.
    adsdk::advance_overlay(c.countdown - 0.1f);
    EXPECT_TRUE(adsdk::overlay());
    // Completes the countdown; reward and closing both follow from this one step, without a call
    // to close_overlay().
    adsdk::advance_overlay(0.1f);
    settle();
    EXPECT_FALSE(adsdk::overlay());
    EXPECT_EQ(probe.events, (Events{"loaded", "reward 10 coins", "closed"}));
}

TEST_F(OutcomeTest, ShowingWhatIsNotLoadedFailsToShowAndOpensNothing) {
    AdProbe probe(AdKind::rewarded, "unit");
    probe.show();
    // The failure is queued like any other event, so it reaches the probe only here.
    settle();
    EXPECT_EQ(probe.events, (Events{"failed_to_show"}));
    EXPECT_FALSE(adsdk::overlay());
}

TEST_F(OutcomeTest, TheJsonConfigurationScriptsKindsUnitsAndTheReward) {
    // "failures" takes a count or the word "always". The latencies are zero so that settle() finds
    // every answer due.
    ASSERT_TRUE(adsdk::load_config_text(R"({
        "latency": 0, "init_latency": 0, "countdown": 2, "reward": {"type": "gold", "amount": 50},
        "kinds": {"banner": {"failures": "always"}},
        "ad_units": {"twice": {"failures": 2}, "no-show": {"fail_to_show": true}}})"));
    EXPECT_EQ(adsdk::config().countdown, 2.0f);

    // "b" and "r" are not listed under ad_units, so the first follows the banner script and the
    // second has no script and fills.
    AdProbe banner(AdKind::banner, "b");
    AdProbe twice(AdKind::interstitial, "twice");
    AdProbe no_show(AdKind::interstitial, "no-show");
    AdProbe rewarded(AdKind::rewarded, "r");
    EXPECT_EQ(play(banner, 2), (Events{"failed_to_load", "failed_to_load"}));
    // Two failures use up the unit's count, the third load fills, and the ad is then shown and
    // closed.
    EXPECT_EQ(play(twice, 3), (Events{"failed_to_load", "failed_to_load", "loaded", "closed"}));
    EXPECT_EQ(play(no_show, 1), (Events{"loaded", "failed_to_show"}));
    // play() reads the countdown from the current configuration, so it waits the 2 seconds set
    // above and earns the configured 50 gold.
    EXPECT_EQ(play(rewarded, 1), (Events{"loaded", "reward 50 gold", "closed"}));
}

TEST_F(OutcomeTest, ABrokenConfigurationIsRefusedAndTheOldOneStays) {
    adsdk::Config c = adsdk::config();
    // A recognisable value: if a refused configuration changed or reset anything here, the check
    // for 3 would fail.
    c.countdown = 3.0f;
    adsdk::set_config(c);
    engine::LogCapture log;
    EXPECT_FALSE(adsdk::load_config_text("{ not json"));
    EXPECT_FALSE(adsdk::load_config("/nonexistent/ads.json"));
    EXPECT_EQ(adsdk::config().countdown, 3.0f);
    EXPECT_EQ(log.count_containing("cannot read the ad configuration /nonexistent/ads.json"), 1);
}

TEST_F(OutcomeTest, AWrongTypedMemberIsRefusedByNameAndTheOldConfigurationStays) {
    adsdk::Config c = adsdk::config();
    c.countdown = 3.0f;
    adsdk::set_config(c);
    // Each text has a single wrong member, and `member` is the message expected in the log. Nested
    // members are named by their full path, such as kinds.banner.latency, so the writer of the
    // file can find them. Being a number is not enough: 1e12 is whole but still refused as an
    // amount, and seconds are limited in both directions.
    const struct {
        const char* text;
        const char* member;
    } cases[] = {
        {R"({"latency": "slow"})", "\"latency\" must be a number"},
        {R"({"reward": {"amount": "lots"}})", "\"reward.amount\" must be a whole number"},
        {R"({"reward": {"amount": 1e12}})", "\"reward.amount\" must be a whole number"},
        {R"({"reward": []})", "\"reward\" must be an object"},
        {R"({"fail": "yes"})", "\"fail\" must be true or false"},
        {R"({"failures": -3})", "\"failures\" must be a whole number >= 0"},
        {R"({"kinds": {"banner": {"latency": [1]}}})", "\"kinds.banner.latency\" must be a number"},
        {R"({"ad_units": {"u": 5}})", "\"ad_units.u\" must be an object"},
        // Seconds beyond any wait: the overlay's countdown would overflow its whole seconds.
        {R"({"countdown": 1e10})", "\"countdown\" must be a number of seconds"},
        {R"({"auto_close": -1e308})", "\"auto_close\" must be a number of seconds"},
        {R"({"kinds": {"rewarded": {"latency": 1e300}}})", "\"kinds.rewarded.latency\" must be a number of seconds"},
    };
    for (const auto& test : cases) {
        // A new capture for each case, so the count of one cannot be met by a message from an
        // earlier case.
        engine::LogCapture log;
        EXPECT_FALSE(adsdk::load_config_text(test.text)) << test.text;
        EXPECT_EQ(log.count_containing(test.member), 1) << test.text;
        // Checked after every text, so a refusal that had already applied part of its input would
        // be tied to the case that caused it.
        EXPECT_EQ(adsdk::config().countdown, 3.0f) << test.text;
    }
}

} // namespace
