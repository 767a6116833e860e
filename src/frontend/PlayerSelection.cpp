/*
 * Runs the gun shop from two indices, current and GunNumber. Stepping goes through GetPlayerInfo,
 * which redraws the bars, lock and arrows once and copies current into GunNumber. Everything that
 * follows GunNumber or the balance is redrawn each frame by on_frame, so thumbnail picks,
 * purchases and ad rewards need no refresh call of their own. PlayLevel hands both choices on
 * through the preferences and GameManager.
 */
#include "frontend/PlayerSelection.h"

#include <string>

#include "ads/AdManager.h"
#include "core/FirstRunInitialization.h"
#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "core/SaveData.h"
#include "frontend/SetActive.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace {

// Stats run from 0 to 100 and the bar takes a fraction, so 75 fills it to 0.75. The float cast
// avoids integer division, which would give 0 for any stat below 100.
void set_fill(const engine::Ref<ui::Image>& bar, int stat) {
    if (bar) bar->set_fill_amount(static_cast<float>(stat) / 100.0f);
}

void play(const engine::Ref<audio::AudioSource>& sound) {
    if (sound && sound->active_and_enabled()) sound->play();
}

// Coins are written as a plain number beside the coin icon, as in every menu.
std::string coins(int amount) { return std::to_string(amount); }

} // namespace

// Time scale and listener pause are reset first, in case the player arrives from a paused scene.
// Initialization comes before GetPlayerInfo because that method reads the save record.
void PlayerSelection::on_first_frame() {
    engine::time().set_time_scale(1.0f);
    audio::set_listener_paused(false);
    SetActive(Selection_UI.LoadingScreen, false);
    if (!GameManager::Instance().Initialized) InitializeGame();
    GetPlayerInfo();
    input::set_cursor_visible(true);
}

// Coins is refreshed first and is the copy that Buy compares with the price, so between frames it
// can lag behind the stored balance.
void PlayerSelection::on_frame() {
    Coins = PreferenceKeys::GetCoins();
    if (CurentCash) CurentCash->text = coins(Coins);
    ShowSelectedGun();
    ShowEntryText();
}

void PlayerSelection::InitializeGame() { FirstRunInitialization::Run(); }

// Shows the entry at current and makes its gun the selected one. With current off the list, all
// player objects are hidden, GunNumber keeps its old value and the bars, lock and arrows stay
// untouched.
void PlayerSelection::GetPlayerInfo() {
    for (std::size_t i = 0; i < Players.size(); ++i) {
        const bool shown = static_cast<int>(i) == current;
        SetActive(Players[i].PlayerObject, shown);
        if (shown) GunNumber = current;
    }
    if (current < 0 || current >= static_cast<int>(Players.size())) return;
    PlayerAttributes& entry = Players[static_cast<std::size_t>(current)];
    set_fill(Selection_UI.Speed_Bar, entry.Range);
    set_fill(Selection_UI.Handling_Bar, entry.Accurracy);
    set_fill(Selection_UI.Acceleration_Bar, entry.Damage);

    // Without a save record the progress counts as 1, so entries that require level 0 or 1 stay
    // playable.
    const int progress = SaveData::Instance ? SaveData::Instance->Level : 1;
    // The required level itself is enough: with LevelRequired 3, Level 2 locks the entry and Level
    // 3 opens it.
    entry.Locked = progress < entry.LevelRequired;
    // The lock only governs whether the button reacts; ShowSelectedGun handles ownership
    // separately, by activating the button's object.
    if (Selection_UI.PlayBtn) Selection_UI.PlayBtn->interactable = !entry.Locked;

    const bool last = current == static_cast<int>(Players.size()) - 1;
    SetActive(Selection_UI.PrevBtn, current != 0);
    SetActive(Selection_UI.NextBtn, current == 0 || !last);
}

// Stepping also drops a thumbnail pick, because GetPlayerInfo sets GunNumber to the new current.
void PlayerSelection::Previous() {
    --current;
    GetPlayerInfo();
}

void PlayerSelection::Next() {
    ++current;
    GetPlayerInfo();
}

// Gun 0 is owned without reading a key, and a negative number is refused without reading one. For
// the others a stored 0 or 2 both mean not owned.
bool PlayerSelection::IsGunOwned(int gun) {
    return gun == 0 || (gun >= 1 && PreferenceKeys::GetInt(PreferenceKeys::Gun(gun)) == 1);
}

void PlayerSelection::ShowSelectedGun() {
    // Numbers outside the gun range leave the models, price and buttons as they are.
    if (GunNumber < 0 || GunNumber >= kGunCount) return;
    const auto gun = static_cast<std::size_t>(GunNumber);
    // Activating one index and deactivating the rest on each pass means the previous selection
    // need not be remembered.
    for (std::size_t k = 0; k < Gun.size(); ++k) SetActive(Gun[k], k == gun);
    for (std::size_t k = 0; k < PickMarks.size(); ++k) SetActive(PickMarks[k], k == gun);
    // An owned gun costs nothing more: it says so instead of showing its price.
    if (GunPriceTxt && gun < GunPrices.size())
        GunPriceTxt->text = IsGunOwned(GunNumber) ? kOwnedText : coins(GunPrices[gun]);
    // The name comes from the list entry with the gun's number, so Players has to be in the same
    // order as the guns. A gun beyond the list leaves the old name standing.
    if (GunNameText && gun < Players.size()) GunNameText->text = Players[gun].Name;
    if (IsGunOwned(GunNumber)) {
        SetActive(BuyButton, false);
        SetActive(playButton, true);
        if (Selection_UI.PlayBtn) Selection_UI.PlayBtn->object().set_active(true);
    } else {
        SetActive(BuyButton, true);
        SetActive(playButton, false);
    }
}

// Follows current, not GunNumber: after a thumbnail pick the blurb and picture still belong to the
// entry last stepped to.
void PlayerSelection::ShowEntryText() {
    if (current < 0 || current >= static_cast<int>(Players.size())) return;
    const PlayerAttributes& entry = Players[static_cast<std::size_t>(current)];
    if (Selection_UI.InfoText) Selection_UI.InfoText->text = entry.Info;
    if (Selection_UI.InfoImage && entry.imgInfo) Selection_UI.InfoImage->sprite = entry.imgInfo->sprite;
}

void PlayerSelection::Buy() {
    // Gun 0 is free and never for sale, and a gun without a listed price cannot be bought. The
    // size test also has to pass before the price is read below, which the short-circuit in the
    // next condition ensures.
    const bool sellable = GunNumber >= 1 && GunNumber < kGunCount &&
                          static_cast<std::size_t>(GunNumber) < GunPrices.size();
    // Having exactly the price is enough: 500 coins buy a gun that costs 500. An unsellable gun
    // gets the same panel and sound as a lack of coins.
    if (!sellable || Coins < GunPrices[static_cast<std::size_t>(GunNumber)]) {
        SetActive(InsuffCoinsPanel, true);
        play(DeniedSound);
        return;
    }
    // The buttons are not switched here; ShowSelectedGun does it on the next frame, once
    // IsGunOwned reads the gun's key as 1.
    PreferenceKeys::BuyGun(GunNumber, GunPrices[static_cast<std::size_t>(GunNumber)]);
    SetActive(PurchasedPanel, true);
    play(BuySound);
}

void PlayerSelection::PurchasedOk() { SetActive(PurchasedPanel, false); }

void PlayerSelection::closepanel() { SetActive(InsuffCoinsPanel, false); }

// Grants the coins without checking that a video was seen, so that is up to the caller.
// WatchAdForCoins calls it only from the reward callback.
void PlayerSelection::watchadd() {
    SetActive(InsuffCoinsPanel, false);
    AdCoins = PreferenceKeys::AddCoins(kAdReward);
}

void PlayerSelection::WatchAdForCoins() {
    if (!Quorvane::AdManager::isRewardedVideoAvailable()) {
        // Say so rather than grant coins for a video nobody saw.
        SetActive(NoVideoText, true);
        // Restarts the countdown on a repeated tap. With taps at 0 and 2 seconds the note goes at
        // 5; a timer left from the first tap would hide it at 3.
        cancel_invoke("HideNoVideoText");
        invoke("HideNoVideoText", kNoVideoSeconds);
        return;
    }
    // The reward may arrive after this scene is gone: hold the shop weakly.
    engine::Ref<PlayerSelection> shop(this);
    Quorvane::AdManager::ShowRewardBasedVideo([shop] {
        if (shop) shop->watchadd();
    });
}

void PlayerSelection::HideNoVideoText() { SetActive(NoVideoText, false); }

// Kinds 0, 1 and 2 differ only in the handler run on reward; any other value starts no video.
void PlayerSelection::showRewarded_ad(int kind) {
    engine::Ref<PlayerSelection> shop(this);
    switch (kind) {
    case 0:
        Quorvane::AdManager::ShowRewardBasedVideo([shop] { if (shop) shop->InCreaseHealth(); });
        break;
    case 1:
        Quorvane::AdManager::ShowRewardBasedVideo([shop] { if (shop) shop->InEnergy(); });
        break;
    case 2:
        Quorvane::AdManager::ShowRewardBasedVideo([shop] { if (shop) shop->InPower(); });
        break;
    default:
        break;
    }
}

void PlayerSelection::PlayLevel() {
    // The two values can differ: stepping to entry 2 and then tapping thumbnail 5 stores
    // SelectedGun 5 and CurrentPlayer 3, which counts from 1.
    PreferenceKeys::SetInt(PreferenceKeys::SelectedGun, GunNumber);
    GameManager& game = GameManager::Instance();
    game.SessionStatus = 1;
    game.CurrentPlayer = current + 1;
    SetActive(Selection_UI.LoadingScreen, true);
}

void PlayerSelection::BackBtn() { engine::current_engine().load_scene(SceneName(PreviousScene)); }

IRONCONVOY_COMPONENT(PlayerSelection) {
    type.field("PreviousScene", &PlayerSelection::PreviousScene)
        .field("Selection_UI", &PlayerSelection::Selection_UI)
        .field("Players", &PlayerSelection::Players)
        .field("current", &PlayerSelection::current)
        .field("BuyButton", &PlayerSelection::BuyButton)
        .field("playButton", &PlayerSelection::playButton)
        .field("PurchasedPanel", &PlayerSelection::PurchasedPanel)
        .field("InsuffCoinsPanel", &PlayerSelection::InsuffCoinsPanel)
        .field("CurentCash", &PlayerSelection::CurentCash)
        .field("GunPriceTxt", &PlayerSelection::GunPriceTxt)
        .field("Gun", &PlayerSelection::Gun)
        .field("GunPrices", &PlayerSelection::GunPrices)
        .field("Coins", &PlayerSelection::Coins)
        .field("GunNumber", &PlayerSelection::GunNumber)
        .field("AdCoins", &PlayerSelection::AdCoins)
        .field("GunNameText", &PlayerSelection::GunNameText)
        .field("PickMarks", &PlayerSelection::PickMarks)
        .field("NoVideoText", &PlayerSelection::NoVideoText)
        .field("BuySound", &PlayerSelection::BuySound)
        .field("DeniedSound", &PlayerSelection::DeniedSound)
        .method("InitializeGame", &PlayerSelection::InitializeGame)
        .method("GetPlayerInfo", &PlayerSelection::GetPlayerInfo)
        .method("Previous", &PlayerSelection::Previous)
        .method("Next", &PlayerSelection::Next)
        .method("GunNumer0", &PlayerSelection::GunNumer0)
        .method("GunNumer1", &PlayerSelection::GunNumer1)
        .method("GunNumer2", &PlayerSelection::GunNumer2)
        .method("GunNumer3", &PlayerSelection::GunNumer3)
        .method("GunNumer4", &PlayerSelection::GunNumer4)
        .method("GunNumer5", &PlayerSelection::GunNumer5)
        .method("GunNumer6", &PlayerSelection::GunNumer6)
        .method("GunNumer7", &PlayerSelection::GunNumer7)
        .method("Buy", &PlayerSelection::Buy)
        .method("PurchasedOk", &PlayerSelection::PurchasedOk)
        .method("closepanel", &PlayerSelection::closepanel)
        .method("watchadd", &PlayerSelection::watchadd)
        .method("WatchAdForCoins", &PlayerSelection::WatchAdForCoins)
        .method("HideNoVideoText", &PlayerSelection::HideNoVideoText)
        .method("showRewarded_ad", &PlayerSelection::showRewarded_ad)
        .method("InCreaseHealth", &PlayerSelection::InCreaseHealth)
        .method("InEnergy", &PlayerSelection::InEnergy)
        .method("InPower", &PlayerSelection::InPower)
        .method("PlayLevel", &PlayerSelection::PlayLevel)
        .method("BackBtn", &PlayerSelection::BackBtn);
}
