// Gun selection and shop: buying, ownership, browsing, play, the ad reward and the points
// panel, on a headless engine with the simulated ad network.

#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "core/SaveData.h"
#include "frontend/OfferWall.h"
#include "frontend/PlayerSelection.h"
#include "frontend/select_fixture.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Indexed by gun number. The shop gets a copy of these prices and the tests work out the expected
// balance from the same table, so the two cannot drift apart.
constexpr std::array<int, 8> kPrices = {0, 500, 1000, 1500, 2500, 3500, 5000, 7500};

class SelectShopTest : public selecttest::SelectTest {
protected:
    // A shop of eight entries and eight models, run for its first frame.
    PlayerSelection& MakeShop(int coins = 0) {
        // The balance is stored before the component exists, so the shop's first frame already
        // finds it.
        PreferenceKeys::SetInt(PreferenceKeys::Coins, coins);
        {
            // The batch stays open while the fields are filled and closes at the end of this
            // block, before Frame(), so the shop never runs a frame with half of its references
            // missing.
            engine::ConstructionBatch batch(world_.engine);
            shop_ = Object("ShopController").add_component<PlayerSelection>();
            PlayerSelection& s = *shop_;
            s.BuyButton = &Object("Buy");
            s.playButton = &Object("Play");
            s.PurchasedPanel = &Inactive("PurchasedPanel");
            s.InsuffCoinsPanel = &Inactive("InsuffCoinsPanel");
            s.CurentCash = TextOn(Object("CoinBalance"));
            s.GunPriceTxt = TextOn(Object("GunPrice"));
            s.NoVideoText = &Inactive("NoVideo");
            s.GunPrices.assign(kPrices.begin(), kPrices.end());
            // Built active on purpose: the first frame has to hide it, which the play test checks.
            // The panels made with Inactive start out hidden instead.
            s.Selection_UI.LoadingScreen = &Object("LoadingScreen");
            s.Selection_UI.PlayBtn = ButtonOn(Object("InfoPlay"));
            s.Selection_UI.NextBtn = &Object("NextGun");
            s.Selection_UI.PrevBtn = &Object("Prev");
            s.Selection_UI.Speed_Bar = ImageOn(Object("RangeBar"));
            s.Selection_UI.Handling_Bar = ImageOn(Object("AccuracyBar"));
            s.Selection_UI.Acceleration_Bar = ImageOn(Object("DamageBar"));
            s.Selection_UI.InfoText = TextOn(Object("InfoText"));
            s.Selection_UI.InfoImage = ImageOn(Object("InfoImage"));
            for (int k = 0; k < 8; ++k) {
                const std::string n = std::to_string(k);
                s.Gun[static_cast<std::size_t>(k)] = &Object("GunModel" + n);
                PlayerAttributes entry;
                entry.Name = "Gun " + n;
                entry.Info = "About gun " + n;
                ui::Image* picture = ImageOn(Object("Picture" + n));
                picture->sprite = "gfx/gun_" + n + ".png";
                entry.imgInfo = picture;
                entry.PlayerObject = &Object("Entry" + n);
                // The three values differ within an entry and between entries, so a bar fed from
                // the wrong field or the wrong entry shows up. Entry 7 has 70, 71 and 72, and its
                // damage bar is expected at 0.72.
                entry.Range = 10 * k;
                entry.Accurracy = 10 * k + 1;
                entry.Damage = 10 * k + 2;
                s.Players.push_back(entry);
            }
        }
        Frame();
        return *shop_;
    }
    // Gives the number of the active gun model, or -1 when none is. A second active model fails
    // the test but the loop goes on, so the last one found is returned. It reads shop_, so
    // MakeShop has to come first.
    int ModelShown() const {
        int shown = -1;
        for (int k = 0; k < 8; ++k)
            if (shop_->Gun[static_cast<std::size_t>(k)]->active_self()) {
                EXPECT_EQ(shown, -1) << "two models shown";
                shown = k;
            }
        return shown;
    }
    int Coins() const { return PreferenceKeys::GetInt(PreferenceKeys::Coins); }

    // Set by MakeShop, which points it at the new shop each time a test loops over fresh cases.
    PlayerSelection* shop_ = nullptr;
};

TEST_F(SelectShopTest, BuyingNeedsTheFullPriceOfAGunOneToSeven) {
    struct Case {
        const char* label;
        int coins;
        int gun;
        bool bought;
    };
    // Gun 7 leaves 9000 - 7500 = 1500 coins, and gun 1 at its exact price leaves 0. Gun 0 costs
    // nothing, yet Buy refuses it like a gun that is too dear: no key is written and the panel for
    // missing coins opens.
    const Case cases[] = {
        {"exact price", 500, 1, true},
        {"more than enough", 9000, 7, true},
        {"one coin short", 499, 1, false},
        {"the free gun", 9000, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Every row starts afresh, as a gun bought or coins spent in one row would change the
        // outcome of the next. The shop reference is therefore taken again after this call.
        FreshCase("PlayerSelection");
        PlayerSelection& shop = MakeShop(c.coins);
        shop.GunNumber = c.gun;
        shop.Buy();
        const int price = kPrices[static_cast<std::size_t>(c.gun)];
        EXPECT_EQ(Coins(), c.bought ? c.coins - price : c.coins);
        EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::Gun(c.gun)), c.bought ? 1 : 0);
        // Exactly one of the two panels opens on each attempt, so the player gets an answer
        // whether or not the buy went through.
        EXPECT_EQ(shop.PurchasedPanel->active_self(), c.bought);
        EXPECT_EQ(shop.InsuffCoinsPanel->active_self(), !c.bought);
    }
}

TEST_F(SelectShopTest, TheNextFrameAfterABuyShowsPlayInsteadOfBuy) {
    PlayerSelection& shop = MakeShop(1500);
    // Picks gun 3 without browsing to it. Its price of 1500 equals the balance, so the buy below
    // leaves exactly 0.
    shop.GunNumer3();
    Frame();
    EXPECT_TRUE(shop.BuyButton->active_self());
    EXPECT_FALSE(shop.playButton->active_self());
    EXPECT_EQ(shop.GunPriceTxt->text, "1500");
    shop.Buy();
    // The buttons and texts are checked after a frame has run, because that is when they are
    // promised to match the new ownership.
    Frame();
    EXPECT_FALSE(shop.BuyButton->active_self());
    EXPECT_TRUE(shop.playButton->active_self());
    EXPECT_EQ(shop.CurentCash->text, "0"); // beside the coin icon, as in the menus
    EXPECT_EQ(shop.GunPriceTxt->text, "OWNED");
    shop.PurchasedOk();
    EXPECT_FALSE(shop.PurchasedPanel->active_self());
}

TEST_F(SelectShopTest, OnlyAKeyOfExactlyOneOwnsAGunAndGunZeroIsAlwaysOwned) {
    struct Case {
        const char* label;
        int gun;
        int key_value;
        bool owned;
    };
    const Case cases[] = {
        {"Gun4 = 1", 4, 1, true},
        {"Gun4 = 2", 4, 2, false},
        {"Gun4 missing", 4, -1, false},
        {"gun 0, Gun0 = 0", 0, 0, true},
    };
    PlayerSelection& shop = MakeShop();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        if (c.key_value >= 0) PreferenceKeys::SetInt(PreferenceKeys::Gun(c.gun), c.key_value);
        shop.GunNumber = c.gun;
        Frame();
        EXPECT_EQ(shop.BuyButton->active_self(), !c.owned);
        EXPECT_EQ(shop.playButton->active_self(), c.owned);
        // The model follows GunNumber whether or not the gun is owned, so a player can look at a
        // gun before buying it.
        EXPECT_EQ(ModelShown(), c.gun);
    }
}

TEST_F(SelectShopTest, TheAdRewardAddsAHundredAndClosesThePanel) {
    PlayerSelection& shop = MakeShop(250);
    shop.InsuffCoinsPanel->set_active(true);
    // Called directly, without any video, to test the payment alone: 250 + 100 = 350. AdCoins has
    // to hold the new balance, not the amount added.
    shop.watchadd();
    EXPECT_EQ(Coins(), 350);
    EXPECT_EQ(shop.AdCoins, 350);
    EXPECT_FALSE(shop.InsuffCoinsPanel->active_self());
    // Closing a panel that the reward has already closed must leave it closed.
    shop.closepanel();
    EXPECT_FALSE(shop.InsuffCoinsPanel->active_self());
}

TEST_F(SelectShopTest, CoinsSaturateAtTheTopAndANegativeBalanceCountsAsNone) {
    const struct {
        int stored;
        int after_reward;
    } cases[] = {
        {2147483600, 2147483647}, // would wrap to -2,147,483,596
        {2147483647, 2147483647},
        {-40, 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        FreshCase("PlayerSelection");
        PlayerSelection& shop = MakeShop();
        // Written after the shop has run its first frame, so the frame below has to pick up a
        // balance that changed behind its back.
        PreferenceKeys::SetInt(PreferenceKeys::Coins, c.stored);
        Frame();
        // A stored -40 is held as 0 in the shop, so the reward ends at 100 and not at 60. For the
        // first row the sum would be 2147483700, which is beyond int and stops at 2147483647.
        EXPECT_GE(shop.Coins, 0);
        shop.watchadd();
        EXPECT_EQ(Coins(), c.after_reward);
    }
}

TEST_F(SelectShopTest, TheArrowsHideAtTheEndsOfTheList) {
    PlayerSelection& shop = MakeShop();
    // Reads both arrows anew at each call, as (previous, next), so one comparison covers the pair.
    auto arrows = [&] {
        return std::pair(shop.Selection_UI.PrevBtn->active_self(), shop.Selection_UI.NextBtn->active_self());
    };
    EXPECT_EQ(arrows(), std::pair(false, true));
    for (int i = 1; i <= 7; ++i) {
        shop.Next();
        // The arrow forward stays until the last entry: at 6 both are shown, at 7 only the one
        // back.
        EXPECT_EQ(arrows(), std::pair(true, i != 7)) << "entry " << i;
        EXPECT_TRUE(shop.Players[static_cast<std::size_t>(i)].PlayerObject->active_self());
        // The entry just left must be hidden, or two entries would overlap.
        EXPECT_FALSE(shop.Players[static_cast<std::size_t>(i - 1)].PlayerObject->active_self());
    }
    // Browsing carries the gun number along with the entry, unlike the direct pick of a gun, which
    // moves the number alone.
    EXPECT_EQ(shop.GunNumber, 7);
    EXPECT_FLOAT_EQ(shop.Selection_UI.Acceleration_Bar->fill_amount, 0.72f);
    for (int i = 6; i >= 0; --i) shop.Previous();
    EXPECT_EQ(arrows(), std::pair(false, true));
}

TEST_F(SelectShopTest, APickedGunChangesTheModelButNotTheEntryShown) {
    PlayerSelection& shop = MakeShop();
    shop.Next();
    // Two steps put both the entry and the gun at 2. The pick of gun 3 below then separates them.
    shop.Next();
    Frame();
    const float range_bar = shop.Selection_UI.Speed_Bar->fill_amount;
    shop.GunNumer3();
    Frame();
    EXPECT_EQ(shop.current, 2);
    EXPECT_EQ(shop.GunNumber, 3);
    EXPECT_EQ(ModelShown(), 3);
    // The price and the model go by GunNumber, so gun 3 shows 1500, while the bars, text and
    // picture go by current and stay with entry 2.
    EXPECT_EQ(shop.GunPriceTxt->text, "1500");
    EXPECT_FLOAT_EQ(shop.Selection_UI.Speed_Bar->fill_amount, range_bar);
    EXPECT_EQ(shop.Selection_UI.InfoText->text, "About gun 2");
    EXPECT_EQ(shop.Selection_UI.InfoImage->sprite, "gfx/gun_2.png");
    EXPECT_TRUE(shop.Players[2].PlayerObject->active_self());
}

TEST_F(SelectShopTest, PlayRecordsTheSelectedGunAndTheEntryShown) {
    PlayerSelection& shop = MakeShop();
    EXPECT_FALSE(shop.Selection_UI.LoadingScreen->active_self()); // hidden on the first frame
    shop.Next();
    shop.Next();
    // Now the gun is 5 and the entry still 2, so the two recorded values cannot be mistaken for
    // each other.
    shop.GunNumer5();
    shop.PlayLevel();
    EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::SelectedGun), 5);
    // The manager counts entries from one: entry 2 is stored as 3. The selected gun is stored as
    // it is, counted from zero.
    EXPECT_EQ(GameManager::Instance().CurrentPlayer, 3);
    EXPECT_EQ(GameManager::Instance().SessionStatus, 1);
    EXPECT_TRUE(shop.Selection_UI.LoadingScreen->active_self());
}

TEST_F(SelectShopTest, AnEntryNeedingMoreProgressCannotBePlayed) {
    PlayerSelection& shop = MakeShop();
    // Stops the test here if there is no save, since the next line goes through it.
    ASSERT_TRUE(SaveData::Instance);
    SaveData::Instance->Level = 2;
    shop.Players[1].LevelRequired = 3;
    // A level equal to the requirement is enough: at level 2 entry 2 opens, while entry 1, which
    // needs 3, stays locked.
    shop.Players[2].LevelRequired = 2;
    // The requirements were changed after the first frame and no frame runs here, so it is Next
    // that works out the lock and sets the play button.
    shop.Next();
    EXPECT_TRUE(shop.Players[1].Locked);
    EXPECT_FALSE(shop.Selection_UI.PlayBtn->interactable);
    shop.Next();
    EXPECT_FALSE(shop.Players[2].Locked);
    EXPECT_TRUE(shop.Selection_UI.PlayBtn->interactable);
}

TEST_F(SelectShopTest, TheWatchAdButtonPaysOnlyForAWatchedVideo) {
    // Brings up the simulated ads before the shop is made, so that a video can be shown when the
    // button asks for one.
    StartRewardedAds();
    PlayerSelection& shop = MakeShop(40);
    shop.WatchAdForCoins();
    EXPECT_EQ(Coins(), 40); // nothing before the reward
    // The reward comes at the end of the video, and only then does 40 become 140.
    WatchToTheEnd();
    EXPECT_EQ(Coins(), 140);
    EXPECT_FALSE(shop.NoVideoText->active_self());
}

TEST_F(SelectShopTest, WithNoVideoLoadedTheButtonSaysSoForAWhile) {
    PlayerSelection& shop = MakeShop(40);
    // Rewarded ads were never started in this test, so the button has nothing to show and puts up
    // the message instead.
    shop.WatchAdForCoins();
    EXPECT_TRUE(shop.NoVideoText->active_self());
    Frames(11); // 2.75 s
    EXPECT_TRUE(shop.NoVideoText->active_self());
    // With frames of 0.25 s this reaches 3.25 s, so the message has to go between 2.75 s and 3.25
    // s. The margin keeps the test from depending on the exact frame.
    Frames(2);
    EXPECT_FALSE(shop.NoVideoText->active_self());
    EXPECT_EQ(Coins(), 40);
}

TEST_F(SelectShopTest, ThePointsPanelCountsFivePerWatchedVideoForThisRun) {
    // The counter belongs to the class and not to one panel, so it can be read before any exists.
    // The totals below need it to start at 0.
    EXPECT_EQ(OfferWall::counter, 0);
    StartRewardedAds();
    OfferWall* wall = nullptr;
    {
        engine::ConstructionBatch batch(world_.engine);
        wall = Object("OfferWall").add_component<OfferWall>();
        wall->offerWallButton = &Object("OfferWallButton");
        wall->totalText = TextOn(Object("Points"));
    }
    Frame();
    EXPECT_EQ(wall->totalText->text, "0");
    for (int video = 1; video <= 2; ++video) {
        // Called by hand because each watched video hides the button again. Only this call brings
        // it back for the second round, which ends at 10 points.
        wall->OnRewardedVideoLoaded();
        EXPECT_TRUE(wall->offerWallButton->active_self());
        wall->ShowRewardedVideo();
        WatchToTheEnd();
        EXPECT_EQ(OfferWall::counter, 5 * video);
        EXPECT_EQ(wall->totalText->text, std::to_string(5 * video));
        EXPECT_FALSE(wall->offerWallButton->active_self());
    }
}

} // namespace
