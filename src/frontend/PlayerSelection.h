#pragma once
// Gun selection and shop, the last screen before a level. It shows one gun entry at a
// time (its blurb, picture and stat bars), lets the player step through the list or pick
// a gun from the thumbnail row, sells guns 1 to 7 for coins ("coins", "Gun1".."Gun7"),
// grants 100 coins for a watched video, and on play records the choice for the
// gameplay scene ("SelectedGun", CurrentPlayer) and opens the loading panel.
//
// Two numbers: `current` is the entry shown in the info area, `GunNumber` the gun whose
// model, price and buy/play buttons show. Stepping sets both; a thumbnail sets only
// GunNumber.

#include <array>
#include <vector>

#include "core/Scenes.h"
#include "frontend/PlayerAttributes.h"
#include "frontend/Selection_Elements.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace audio {
class AudioSource;
}

class PlayerSelection : public engine::Component {
public:
    static constexpr const char* kOwnedText = "OWNED";
    static constexpr int kGunCount = 8;
    static constexpr int kAdReward = 100;          // coins per watched video
    static constexpr float kNoVideoSeconds = 3.0f; // how long the "no video" note stays

    Scenes PreviousScene = Scenes::LevelSelection; // loaded by the back button
    Selection_Elements Selection_UI;
    std::vector<PlayerAttributes> Players; // index = place in the list
    int current = 0;
    engine::Ref<engine::SceneObject> BuyButton;
    engine::Ref<engine::SceneObject> playButton;
    engine::Ref<engine::SceneObject> PurchasedPanel;
    engine::Ref<engine::SceneObject> InsuffCoinsPanel;
    engine::Ref<ui::Text> CurentCash;  // "$" and the balance
    engine::Ref<ui::Text> GunPriceTxt; // "$" and the price of the gun shown
    std::array<engine::Ref<engine::SceneObject>, kGunCount> Gun; // model k for gun k
    std::vector<int> GunPrices; // coins for gun k at index k; index 0 is the free gun
    int Coins = 0;     // copy of "coins", refreshed every frame
    int GunNumber = 0; // the selected gun, 0..7
    int AdCoins = 0;   // balance after the last ad reward

    // Optional extras of this game's shop.
    engine::Ref<ui::Text> GunNameText;             // name of the selected gun
    std::vector<engine::Ref<engine::SceneObject>> PickMarks; // mark k under thumbnail k, shown for the selected gun
    engine::Ref<engine::SceneObject> NoVideoText;  // shown for a while when no video is loaded
    engine::Ref<audio::AudioSource> BuySound;      // a purchase went through
    engine::Ref<audio::AudioSource> DeniedSound;   // a purchase was refused

    void on_first_frame() override;
    void on_frame() override;

    void InitializeGame();
    void GetPlayerInfo();
    // No bounds checks: the arrows that call them are hidden at the ends of the list.
    void Previous();
    void Next();
    void GunNumer0() { GunNumber = 0; }
    void GunNumer1() { GunNumber = 1; }
    void GunNumer2() { GunNumber = 2; }
    void GunNumer3() { GunNumber = 3; }
    void GunNumer4() { GunNumber = 4; }
    void GunNumer5() { GunNumber = 5; }
    void GunNumer6() { GunNumber = 6; }
    void GunNumer7() { GunNumber = 7; }
    void Buy();
    void PurchasedOk();
    void closepanel();
    void watchadd();
    // The watch-ad button: plays a rewarded video and grants the coins from its reward.
    void WatchAdForCoins();
    void HideNoVideoText();
    void showRewarded_ad(int kind);
    void InCreaseHealth() {}
    void InEnergy() {}
    void InPower() {}
    void PlayLevel();
    void BackBtn();

    // The gun's key reads exactly 1, or it is the free gun 0.
    static bool IsGunOwned(int gun);

private:
    void ShowSelectedGun();
    void ShowEntryText();
};
