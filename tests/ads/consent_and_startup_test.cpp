/*
 * Drives AdManager through the simulated ad network and checks what the stored privacy answer does
 * to a start and to later requests. Each test sets preferences or scripts first, adds a manager,
 * and then lets Run pass virtual time so that initialisation and loads get their answers. The
 * results are read back from the SDK trace, the visible banners and the log. AdManager's interface
 * is static, so consent can be written before a manager exists, and the start then picks it up.
 */
#include <string>
#include <utility>
#include <vector>

#include "ads/AdManager.h"
#include "ads_fixture.h"
#include "core/PreferenceKeys.h"
#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

using Quorvane::AdManager;

namespace {

using Extras = std::vector<std::pair<std::string, std::string>>;

// Gives each ad format exactly one unit, so a complete start makes three loads. The counts in the
// tests that use it depend on that.
void ConfigureOneOfEach(AdManager& m) {
    m.Android_arrayOfBannerID = {{Quorvane::BannerAdType::BANNER, "banner-1"}};
    m.Android_arrayOfInterstitialID = {"inter-1"};
    m.Android_arrayOfRewardedVideoID = {"video-1"};
}

class ConsentTest : public adstest::AdsTest {};

} // namespace

TEST_F(ConsentTest, ConsentDecidesTheExtrasAndWhichAdaptersHearOfIt) {
    // The value 2 is there because consent is not simply "non-zero": it is stored, but it gives
    // the same non-personalised requests as 0.
    struct Case {
        const char* label;
        bool write;
        int gdpr;
        bool personalised;
    };
    // A store without the key is a first start, which waits for the answer
    // (consent_wait_test.cpp); the fixture plays a returning player who said yes.
    const Case cases[] = {
        {"kept yes", false, 0, true},
        {"1", true, 1, true},
        {"0", true, 0, false},
        {"2", true, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The framework calls SetUp once per test, not once per loop pass. Doing the pair by hand
        // gives each case a new world, store and trace; otherwise calls from earlier cases would
        // add to the counts below. The last SetUp is matched by the framework's own TearDown.
        TearDown();
        SetUp();
        // Written before the manager is added, so the very first request already follows it. "kept
        // yes" skips the write and runs on the fixture's stored answer.
        if (c.write) AdManager::SetGDPRConsent(c.gdpr);
        AddManager(ConfigureOneOfEach);
        Run(1.0);

        ASSERT_TRUE(AdManager::IsInitialized());
        EXPECT_EQ(AdManager::IsGDPRConsentGiven(), c.personalised);
        const auto loads = Calls("load");
        ASSERT_EQ(loads.size(), 3u); // one banner, one interstitial, one video
        // Compared as a vector, so the order counts as well: npa first, then rdp.
        const Extras expected = c.personalised ? Extras{} : Extras{{"npa", "1"}, {"rdp", "1"}};
        for (const auto& load : loads)
            EXPECT_EQ(load.extras, expected) << load.kind;

        const auto consent = Calls("set_consent");
        // Stops the case here if the call is missing, since the next line indexes the first
        // record.
        ASSERT_EQ(consent.size(), 1u);
        EXPECT_EQ(consent[0].detail, c.personalised ? "true" : "false");
        const auto data_use = Calls("set_data_use_consent");
        // The data-use adapter is told only of a refusal; with consent it gets no call at all.
        if (c.personalised) {
            EXPECT_TRUE(data_use.empty());
        } else {
            ASSERT_EQ(data_use.size(), 1u);
            EXPECT_EQ(data_use[0].detail, "non_behavioural");
        }
    }
}

TEST_F(ConsentTest, InitialisationConfiguresBeforeItStartsAndSetsTheScreenUp) {
    // Both values differ from what is expected afterwards or feed into it: 90 must turn up as the
    // target frame rate, and 30 must be replaced by never_sleep.
    device::screen().refresh_rate = 90;
    device::screen().sleep_timeout = 30;
    AdManager::SetGDPRConsent(0);
    AddManager(ConfigureOneOfEach);
    Run(0.5);

    std::vector<std::string> sdk_calls;
    // Keeps only calls on the SDK itself, leaving out the loads of single ads, and keeps their
    // order. The comparison therefore fails if initialize comes before the configuration or either
    // consent call.
    for (const auto& r : adsdk::trace())
        if (r.type == "call" && r.kind == "sdk") sdk_calls.push_back(r.name + " " + r.detail);
    EXPECT_EQ(sdk_calls, (std::vector<std::string>{
                             "set_request_configuration same_app_key=1", "set_consent false",
                             "set_data_use_consent non_behavioural", "initialize same_app_key=1"}));
    EXPECT_EQ(device::screen().sleep_timeout, device::never_sleep);
    EXPECT_EQ(device::screen().target_frame_rate, 90);
}

TEST_F(ConsentTest, ConsentChangesReachTheNextRequest) {
    AddManager([](AdManager& m) { m.Android_arrayOfInterstitialID = {"inter-1"}; });
    Run(0.5);
    // The interstitial loaded at the start is kept although it was requested with consent. Closing
    // it causes the second load, and that one carries the new extras. A reload on the change
    // itself would make three loads.
    AdManager::SetGDPRConsent(0);
    AdManager::ShowInterstitial();
    adsdk::close_overlay();
    Run(0.5);
    const auto loads = Calls("load", "inter-1");
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_TRUE(loads[0].extras.empty());
    EXPECT_EQ(loads[1].extras, (Extras{{"npa", "1"}, {"rdp", "1"}}));
}

TEST_F(ConsentTest, ABannerOnScreenIsReloadedWhenConsentChanges) {
    AddManager([](AdManager& m) { m.Android_arrayOfBannerID = {{Quorvane::BannerAdType::BANNER, "banner-1"}}; });
    Run(2.0);
    AdManager::ShowBanner(Quorvane::BannerAdPosition::BOTTOM);
    Run(0.5);
    ASSERT_EQ(adsdk::visible_banners().size(), 1u);
    EXPECT_TRUE(adsdk::visible_banners()[0].personalised);

    // Unlike a waiting interstitial, a banner on screen is requested again without any further
    // call from the game: load one came at the start, load two from this change.
    AdManager::SetGDPRConsent(0);
    Run(2.0);
    const auto banners = adsdk::visible_banners();
    ASSERT_EQ(banners.size(), 1u) << "still on screen, with the new ad";
    EXPECT_FALSE(banners[0].personalised);
    EXPECT_EQ(Calls("load", "banner-1").size(), 2u);
    AdManager::SetGDPRConsent(0); // no change: no reload
    Run(2.0);
    EXPECT_EQ(Calls("load", "banner-1").size(), 2u);
}

TEST_F(ConsentTest, ShowBeforeInitialisationStartsItShowsNothingAndForgetsTheCall) {
    AddManager([](AdManager& m) {
        // Without the automatic start, the first Show call has to start the SDK, which is what
        // this test watches.
        m.isAutoInitialize = false;
        m.Android_arrayOfInterstitialID = {"inter-1"};
        m.Android_arrayOfRewardedVideoID = {"video-1"};
    });
    Run(0.5);
    EXPECT_EQ(CountCalls("initialize"), 0); // no automatic start

    // The availability queries do not start anything.
    EXPECT_FALSE(AdManager::isInterstitialAvailable());
    EXPECT_FALSE(AdManager::isRewardedVideoAvailable());
    EXPECT_EQ(CountCalls("initialize"), 0);

    AdManager::ShowInterstitial();
    AdManager::ShowInterstitial(); // still initialising: the start under way is enough
    EXPECT_EQ(CountCalls("initialize"), 1);
    Run(2.0);

    // The interstitial is ready by now, yet no show call was made: the two early requests were
    // dropped, not queued, so no ad pops up long after the player asked.
    EXPECT_TRUE(AdManager::IsInitialized());
    EXPECT_TRUE(AdManager::isInterstitialAvailable());
    EXPECT_EQ(CountCalls("show"), 0);
    EXPECT_FALSE(adsdk::overlay().has_value());
    // One start, one completion, one set of slots.
    EXPECT_EQ(AdManager::arrayOfInititials.size(), 1u);
}

TEST_F(ConsentTest, EmptyConfigurationInitialisesWithNoSlotsAndSilentShows) {
    // Capturing begins before the manager is added, so the adapter message logged during the start
    // is counted too.
    engine::LogCapture log;
    AdManager::IS_DEBUG_ALLOWED = true;
    AddManager([](AdManager&) {});
    Run(0.5);
    AdManager::ShowInterstitial();
    // The handler fails the test if a reward is ever granted, since there is no video to earn it
    // from.
    AdManager::ShowRewardBasedVideo([] { FAIL() << "no video"; });
    AdManager::ShowBanner(Quorvane::BannerAdPosition::TOP);
    Run(0.5);

    EXPECT_TRUE(AdManager::IsInitialized());
    EXPECT_FALSE(AdManager::IsBannerAvailable(Quorvane::BannerAdType::BANNER));
    EXPECT_EQ(CountCalls("load"), 0);
    EXPECT_EQ(CountCalls("show"), 0);
    // One message per Show call, so each count is exactly one; a repeat would mean that a request
    // was tried again.
    EXPECT_EQ(log.count("Not A single Interstitial Ad Loaded Yet!"), 1);
    EXPECT_EQ(log.count("Not A single rewarded video Ad Loaded Yet!"), 1);
    EXPECT_EQ(log.count("Not A single Banner Ad Loaded Yet!"), 1);
    EXPECT_EQ(log.count("Adapter: adsdk.ConsentAdapter is initialized."), 1);
}

TEST_F(ConsentTest, AdvertisingLogsNothingOutsideDebugMode) {
    engine::LogCapture log;
    // Makes the unit fail, so the run passes through failure events and the show finds nothing
    // ready. Those are the moments that would log in debug mode.
    adsdk::script_outcomes("inter-1", {adsdk::Outcome::always});
    AddManager([](AdManager& m) { m.Android_arrayOfInterstitialID = {"inter-1"}; });
    Run(15.0);
    AdManager::ShowInterstitial();
    AdManager::ShowRewardBasedVideo([] {});
    EXPECT_EQ(log.count_containing("Loaded Yet"), 0);
    EXPECT_EQ(log.count_containing("event received"), 0);
    EXPECT_EQ(log.count_containing("Adapter"), 0);
}

TEST_F(ConsentTest, TheFirstManagerSurvivesLoadsAndASecondOneDestroysItself) {
    AdManager& first =
        AddManager([](AdManager& m) { m.Android_arrayOfInterstitialID = {"inter-1"}; });
    Run(0.5);
    // The manager's object has moved to the persistent scene, which is why the scene change below
    // leaves it alive.
    EXPECT_EQ(&first.object().scene(), &world_.engine.persistent_scene());

    world_.engine.reset_to_empty_scene("Next");
    AddManager([](AdManager& m) { m.Android_arrayOfInterstitialID = {"other"}; }, "Second");
    Run(0.5);

    EXPECT_EQ(AdManager::instance.get(), &first);
    EXPECT_EQ(world_.engine.find("Second"), nullptr);
    // The list is static and shared by all managers, so this also proves that the second one did
    // not overwrite it with "other" before it went away.
    EXPECT_EQ(AdManager::arrayOfInterstitialID, (std::vector<std::string>{"inter-1"}));
    EXPECT_EQ(CountCalls("initialize"), 1);
}
