/*
 * Checks how banner slots react to show, hide and click by reading the simulated network's trace
 * and the banners it reports on screen. A test sets up its slots through Configure, calls the
 * static AdManager functions and then compares create, destroy and set_position records. The
 * number of create calls tells whether a slot reused its loaded view or requested another one.
 */
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "ads/BannerObject.h"
#include "ads_fixture.h"
#include "platform/engine/log.h"

using Quorvane::AdManager;
using Quorvane::BannerAdPosition;
using Quorvane::BannerAdType;

namespace {

class BannerTest : public adstest::AdsTest {
  protected:
    void Configure(std::vector<BannerData> banners) {
        AddManager([&](AdManager& m) { m.Android_arrayOfBannerID = banners; });
        // One second of frames covers initialisation and the first answers, so tests start with
        // the slots already loaded unless their outcome is scripted to fail.
        Run(1.0);
    }
    // Ad unit ids of the banners on screen now.
    static std::vector<std::string> Visible() {
        std::vector<std::string> out;
        for (const auto& b : adsdk::visible_banners())
            out.push_back(b.ad_unit_id);
        return out;
    }
    // Reads the latest set_position record of the unit. Its detail is a word such as "bottom" for
    // a named position and a pair such as "12,40" for a point.
    std::string LastPosition(const std::string& unit) const {
        auto calls = Calls("set_position", unit);
        return calls.empty() ? "" : calls.back().detail;
    }
};

} // namespace

TEST_F(BannerTest, LoadedBannersStayHiddenUntilShown) {
    Configure({{BannerAdType::BANNER, "strip"}});
    EXPECT_TRUE(AdManager::IsBannerAvailable(BannerAdType::BANNER));
    EXPECT_TRUE(Visible().empty());
    AdManager::ShowBanner(BannerAdPosition::BOTTOM);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"strip"}));
    EXPECT_EQ(LastPosition("strip"), "bottom");
    AdManager::HideBanner();
    EXPECT_TRUE(Visible().empty());
}

TEST_F(BannerTest, ThePositionOnlyShowTakesTheFirstStripEntryAndTypedShowsTheirOwn) {
    // The leaderboard is listed first, so a show that simply took slot 0 would put "board" on
    // screen and fail the next check.
    Configure({{BannerAdType::LEADERBOARD, "board"}, {BannerAdType::BANNER, "strip"}});

    AdManager::ShowBanner(BannerAdPosition::TOP);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"strip"}));
    EXPECT_EQ(LastPosition("strip"), "top");

    AdManager::ShowBanner(BannerAdType::LEADERBOARD, BannerAdPosition::BOTTOM);
    // The strip was shown first yet comes second, so this list does not follow the order of the
    // show calls.
    EXPECT_EQ(Visible(), (std::vector<std::string>{"board", "strip"}));
    EXPECT_EQ(LastPosition("board"), "bottom");
    EXPECT_EQ(CountCalls("create", "board"), 1); // loaded: shown as it is, no new request

    AdManager::HideBanner(BannerAdType::LEADERBOARD);
    EXPECT_EQ(Visible(), (std::vector<std::string>{"strip"}));
}

TEST_F(BannerTest, ATypedShowWithoutItsEntryReTypesTheStripSlotWhichKeepsItsEntry) {
    Configure({{BannerAdType::BANNER, "strip"}});

    AdManager::ShowBanner(BannerAdType::MEDIUM_RECTANGLE, BannerAdPosition::TOP);
    auto creates = Calls("create", "strip");
    // One create comes from the first load and one from the change of type. The second already
    // carries the new size and position, "300x250 top".
    ASSERT_EQ(creates.size(), 2u);
    EXPECT_EQ(creates[1].detail, "300x250 top");
    EXPECT_EQ(CountCalls("destroy", "strip"), 1); // the old view goes
    Run(1.0);
    ASSERT_EQ(adsdk::visible_banners().size(), 1u); // shown while loading, drawn once loaded
    EXPECT_EQ(adsdk::visible_banners()[0].rect.width, 300);

    // Found through its BANNER entry, still a medium rectangle.
    AdManager::HideBanner();
    AdManager::ShowBanner(BannerAdPosition::TOP);
    ASSERT_EQ(adsdk::visible_banners().size(), 1u);
    EXPECT_EQ(adsdk::visible_banners()[0].rect.height, 250);
    // Hiding and showing again reuses the medium rectangle, so no third view is created.
    EXPECT_EQ(CountCalls("create", "strip"), 2);
}

TEST_F(BannerTest, WithoutAStripEntryThePositionOnlyShowLogsAndShowsNothing) {
    engine::LogCapture log;
    // The message counted at the end is written only in debug mode.
    AdManager::IS_DEBUG_ALLOWED = true;
    Configure({{BannerAdType::MEDIUM_RECTANGLE, "box"}});
    AdManager::ShowBanner(BannerAdPosition::BOTTOM);
    EXPECT_TRUE(Visible().empty());
    EXPECT_EQ(log.count("Not A single Banner Ad Loaded Yet!"), 1);
}

TEST_F(BannerTest, PointShowsTruncateToWholeDpAndNeedALoadedSlot) {
    // Every load of this unit fails, which leaves a configured slot that never becomes loaded.
    adsdk::script_outcomes("later", {adsdk::Outcome::always});
    Configure({{BannerAdType::BANNER, "strip"}, {BannerAdType::LEADERBOARD, "later"}});

    // Truncation gives 12 and 40; rounding would turn 12.9 into 13.
    AdManager::ShowBanner(BannerAdType::BANNER, engine::Vec2{12.9f, 40.2f});
    EXPECT_EQ(LastPosition("strip"), "12,40");
    EXPECT_EQ(Visible(), (std::vector<std::string>{"strip"}));

    // The slot is not loaded, so the call must end without a show record, neither now nor queued
    // for later.
    AdManager::ShowBanner(BannerAdType::LEADERBOARD, engine::Vec2{5, 5});
    EXPECT_EQ(CountCalls("show", "later"), 0);
}

TEST_F(BannerTest, TheSizedPointShowRequestsAgainOnlyWhenTheSizeChanges) {
    Configure({{BannerAdType::BANNER, "strip"}});
    // The slot already has this size, so the call only moves the existing view and the create
    // count stays at one.
    AdManager::ShowBanner(BannerAdType::BANNER, adsdk::AdSize::banner(), engine::Vec2{1, 2});
    EXPECT_EQ(CountCalls("create", "strip"), 1);
    // A different size cannot be applied to the loaded view, so a second create follows and the
    // point has to reach the new view as well.
    AdManager::ShowBanner(BannerAdType::BANNER, adsdk::AdSize::leaderboard(), engine::Vec2{3, 4});
    EXPECT_EQ(CountCalls("create", "strip"), 2);
    EXPECT_EQ(LastPosition("strip"), "3,4");
}

TEST_F(BannerTest, ComingBackFromTheLandingPageLeavesTheBannerHiddenAndReloading) {
    Configure({{BannerAdType::BANNER, "strip"}});
    AdManager::ShowBanner(BannerAdPosition::TOP);
    ASSERT_TRUE(adsdk::click_banner("strip"));
    // Closing the overlay is the return to the game. The frames after it give the replacement
    // banner time to load.
    adsdk::close_overlay();
    Run(1.0);

    EXPECT_EQ(CountCalls("create", "strip"), 2);
    EXPECT_TRUE(AdManager::IsBannerAvailable(BannerAdType::BANNER));
    EXPECT_TRUE(Visible().empty());
    // The slot's own flag has to agree with the network: the new ad is available but waits for
    // another show call.
    EXPECT_FALSE(AdManager::arrayOfBanners[0]->IsShowing());
}

TEST_F(BannerTest, HideBeforeInitialisationStartsTheSdk) {
    AddManager([](AdManager& m) {
        m.isAutoInitialize = false;
        m.Android_arrayOfBannerID = {{BannerAdType::BANNER, "strip"}};
    });
    Run(0.5);
    AdManager::HideBanner();
    // No frame has run since the hide, so the start must come from inside HideBanner itself. Its
    // completion needs the frames that follow.
    EXPECT_EQ(CountCalls("initialize"), 1);
    Run(0.5);
    EXPECT_TRUE(AdManager::IsInitialized());
}
