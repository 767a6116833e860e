// A first start (the preference "GDPR" never written): nothing reaches the advertising SDK
// before the player answers the privacy question, and the answer decides every request
// from the first one on.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ads/AdManager.h"
#include "ads_fixture.h"
#include "core/PreferenceKeys.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "settings/Settings.h"

using Quorvane::AdManager;

namespace {

using Extras = std::vector<std::pair<std::string, std::string>>;

class FirstStartConsent : public adstest::AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        // A store that has never seen the key, unlike the fixture's returning player.
        first_start_ = std::make_unique<testsupport::TempDir>();
        device::set_data_directory(first_start_->path());
        device::reset_preferences();
    }
    void TearDown() override {
        device::reset_preferences();
        AdsTest::TearDown();
    }
    static void ConfigureOneOfEach(AdManager& m) {
        m.Android_arrayOfBannerID = {{Quorvane::BannerAdType::BANNER, "banner-1"}};
        m.Android_arrayOfInterstitialID = {"inter-1"};
        m.Android_arrayOfRewardedVideoID = {"video-1"};
    }
    // Every call the game made on the SDK so far.
    static std::vector<std::string> SdkCalls() {
        std::vector<std::string> out;
        for (const auto& r : adsdk::trace())
            if (r.type == "call") out.push_back(r.kind + " " + r.name + " " + r.detail);
        return out;
    }
    std::unique_ptr<testsupport::TempDir> first_start_;
};

} // namespace

TEST_F(FirstStartConsent, NothingIsAskedOfTheSdkBeforeTheAnswer) {
    ASSERT_FALSE(AdManager::HasConsentAnswer());
    AddManager(ConfigureOneOfEach);
    Run(7.5);
    // Every way the game asks for ads, as the menus would while the question is up.
    AdManager::Initialize();
    AdManager::ShowBanner(Quorvane::BannerAdPosition::TOP);
    AdManager::ShowInterstitial();
    AdManager::ShowRewardBasedVideo([] {});
    EXPECT_FALSE(AdManager::IsBannerAvailable(Quorvane::BannerAdType::BANNER));
    AdManager::HideBanner();
    Run(2.0);
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{});
    EXPECT_FALSE(AdManager::IsInitialized());
    EXPECT_TRUE(AdManager::isWaitingForConsent);
    // Reads of the key are as they were: absent still reads as consent.
    EXPECT_TRUE(AdManager::IsGDPRConsentGiven());
}

TEST_F(FirstStartConsent, TheAnswerStartsTheSdkAndANoMakesEveryRequestNonPersonalised) {
    struct Case {
        const char* label;
        int answer;
        Extras extras;
        const char* consent;
    };
    const Case cases[] = {
        {"no", 0, Extras{{"npa", "1"}, {"rdp", "1"}}, "false"},
        {"yes", 1, Extras{}, "true"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        AddManager(ConfigureOneOfEach);
        Run(1.0);
        ASSERT_EQ(CountCalls("initialize"), 0);
        settings::set(settings::keys::GDPR, c.answer); // the question's buttons, the menu's panel
        Run(2.0);
        EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::GDPR), c.answer);
        ASSERT_TRUE(AdManager::IsInitialized());
        EXPECT_EQ(CountCalls("initialize"), 1);
        const auto consent = Calls("set_consent");
        ASSERT_EQ(consent.size(), 1u);
        EXPECT_EQ(consent[0].detail, c.consent);
        // A shown interstitial asks again: that request carries the answer too.
        AdManager::ShowInterstitial();
        adsdk::close_overlay();
        Run(2.0);
        const auto loads = Calls("load");
        ASSERT_EQ(loads.size(), 4u); // banner, interstitial, video, the interstitial again
        for (const auto& load : loads) EXPECT_EQ(load.extras, c.extras) << load.kind;
    }
}

TEST_F(FirstStartConsent, AnAnswerWrittenAnotherWayStartsTheWaitingSdk) {
    AddManager(ConfigureOneOfEach);
    Run(1.0);
    device::preferences().set_int("GDPR", 0); // e.g. an automation script's "set pref"
    Run(1.0);
    EXPECT_TRUE(AdManager::IsInitialized());
    for (const auto& load : Calls("load")) EXPECT_EQ(load.extras, (Extras{{"npa", "1"}, {"rdp", "1"}}));
}
