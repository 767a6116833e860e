/*
 * Runs the main menu: it restores the global state a level may have left behind, starts the music,
 * keeps the coin label current and answers the buttons. Most handlers only show or hide a panel;
 * links go through InformationProvider and quitting through the device layer. Consent is not
 * cached here: handlers write the setting, then ShowConsent reads it back through the ad manager
 * and updates the label and button. Resetting progress replaces the shared save record that other
 * code reaches through SaveData::Instance.
 */
#include "frontend/MainMenu.h"

#include <memory>
#include <string>

#include "ads/AdManager.h"
#include "core/FirstRunInitialization.h"
#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "core/SaveData.h"
#include "core/SaveLoad.h"
#include "frontend/InformationProvider.h"
#include "frontend/SetActive.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/device/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "settings/Settings.h"

void MainMenu::on_created() { input::set_cursor_visible(true); }

void MainMenu::on_first_frame() {
    Quorvane::AdManager::ShowBanner(Quorvane::BannerAdPosition::TOP);
    start_routine(MenuMusic());
    input::set_cursor_visible(true);
    // Coming back from a paused level leaves time and sound stopped.
    engine::time().set_time_scale(1.0f);
    audio::set_listener_paused(false);
    // The flag lives on the GameManager singleton and this class only reads it. InitializeGame
    // itself has no such check, so calling it through its binding runs the setup regardless.
    if (!GameManager::Instance().Initialized) InitializeGame();
    // These two panels are closed whatever state the scene gave them; the privacy, rating and
    // reset panels are not touched here.
    SetActive(HelpScreen, false);
    SetActive(ExitDialogue, false);
    ShowConsent();
}

// Polls the stored coin count each frame, so a change made anywhere shows up without a
// notification. The label is optional.
void MainMenu::on_frame() {
    if (ui::Text* coins = Coins.get())
        coins->text = std::to_string(PreferenceKeys::GetCoins());
}

// Despite the field names, mainMenu1 plays first and mainMenu second. The second delay counts from
// the end of the first wait, so the second track starts kFirstTrackDelay + kSecondTrackDelay after
// the routine begins. Each reference is resolved only after its wait, and a missing source is
// skipped without stopping the routine.
engine::Routine MainMenu::MenuMusic() {
    co_await engine::wait_seconds(kFirstTrackDelay);
    if (audio::AudioSource* first = mainMenu1.get()) first->play();
    co_await engine::wait_seconds(kSecondTrackDelay);
    if (audio::AudioSource* second = mainMenu.get()) second->play();
}

void MainMenu::InitializeGame() { FirstRunInitialization::Run(); }

// Both buttons show the same loading object; neither loads a scene itself.
void MainMenu::PlayBtn() { SetActive(Loading, true); }
void MainMenu::Level_Selection() { SetActive(Loading, true); }
void MainMenu::StoryBtn() { SetActive(StoryLoading, true); }

// Opens the store link at once, whereas rateUs_show only brings up the panel. The link is a shared
// static filled when an InformationProvider is created, so one must have existed before this is
// pressed.
void MainMenu::ShowRateUs() { InformationProvider::OpenRateUs(); }
void MainMenu::rateUs_show() { SetActive(rateUspanel, true); }
void MainMenu::rateUs_off() { SetActive(rateUspanel, false); }
void MainMenu::MoreFunBtn() { InformationProvider::OpenMoreFun(); }
void MainMenu::Privacy() { InformationProvider::OpenPrivacyPolicy(); }

// The consent may have been changed from the settings screen since the last refresh, so the label
// is updated before the panel appears.
void MainMenu::privatePanel_show() {
    ShowConsent();
    SetActive(privacyPanel, true);
}
void MainMenu::privatePanel_off() { SetActive(privacyPanel, false); }

void MainMenu::HelpBtn() { SetActive(HelpScreen, true); }
// Closes the help screen only; leaving the application is Exit, which ExitBtn's dialogue stands in
// front of.
void MainMenu::offgame() { SetActive(HelpScreen, false); }
void MainMenu::ExitBtn() { SetActive(ExitDialogue, true); }
void MainMenu::CloseExitDialogue() { SetActive(ExitDialogue, false); }
void MainMenu::Exit() { device::quit(); }

// Only asks; the data is erased by ResetSaveData, which also closes this panel.
void MainMenu::ResetBtn() { SetActive(resetConfirm, true); }
void MainMenu::CloseResetConfirm() { SetActive(resetConfirm, false); }

void MainMenu::ResetSaveData() {
    // Only the save record: coins, bought guns and the other preferences stay.
    SaveData::Instance.reset();
    // Stored progress is deleted before LoadProgress runs, so the load cannot bring the old record
    // back. Code that kept its own copy of the shared pointer still holds the old record and must
    // fetch Instance again.
    SaveLoad::DeleteProgress();
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    SetActive(resetConfirm, false);
}

// The settings screen's privacy row writes through the same setter.
void MainMenu::RevokeGDPRConsent() {
    // The write has to precede ShowConsent, which takes the state from the ad manager and not from
    // an argument.
    settings::set(settings::keys::GDPR, 0);
    ShowConsent();
}

void MainMenu::GiveGDPRConsent() {
    settings::set(settings::keys::GDPR, 1);
    ShowConsent();
}

void MainMenu::ShowConsent() {
    const bool given = Quorvane::AdManager::IsGDPRConsentGiven();
    if (ui::Text* status = privacyStatus.get())
        status->text = given ? "Personalised ads: ON" : "Personalised ads: OFF";
    // Revoking is possible only while consent is given: after a revoke the label reads OFF and
    // this button goes inactive until GiveGDPRConsent turns it on again.
    if (ui::Button* revoke = revokeConsent.get()) revoke->interactable = given;
}

IRONCONVOY_COMPONENT(MainMenu) {
    // The strings are the names the fields and handlers are bound by, separate from the C++
    // identifiers: renaming a member does not change its string, and changing a string breaks
    // whatever refers to it.
    type.field("mainMenu", &MainMenu::mainMenu)
        .field("mainMenu1", &MainMenu::mainMenu1)
        .field("Loading", &MainMenu::Loading)
        .field("StoryLoading", &MainMenu::StoryLoading)
        .field("HelpScreen", &MainMenu::HelpScreen)
        .field("ExitDialogue", &MainMenu::ExitDialogue)
        .field("privacyPanel", &MainMenu::privacyPanel)
        .field("rateUspanel", &MainMenu::rateUspanel)
        .field("resetConfirm", &MainMenu::resetConfirm)
        .field("revokeConsent", &MainMenu::revokeConsent)
        .field("Coins", &MainMenu::Coins)
        .field("privacyStatus", &MainMenu::privacyStatus)
        .method("InitializeGame", &MainMenu::InitializeGame)
        .method("PlayBtn", &MainMenu::PlayBtn)
        .method("Level_Selection", &MainMenu::Level_Selection)
        .method("StoryBtn", &MainMenu::StoryBtn)
        .method("ShowRateUs", &MainMenu::ShowRateUs)
        .method("rateUs_show", &MainMenu::rateUs_show)
        .method("rateUs_off", &MainMenu::rateUs_off)
        .method("MoreFunBtn", &MainMenu::MoreFunBtn)
        .method("Privacy", &MainMenu::Privacy)
        .method("privatePanel_show", &MainMenu::privatePanel_show)
        .method("privatePanel_off", &MainMenu::privatePanel_off)
        .method("HelpBtn", &MainMenu::HelpBtn)
        .method("offgame", &MainMenu::offgame)
        .method("ExitBtn", &MainMenu::ExitBtn)
        .method("CloseExitDialogue", &MainMenu::CloseExitDialogue)
        .method("Exit", &MainMenu::Exit)
        .method("ResetBtn", &MainMenu::ResetBtn)
        .method("CloseResetConfirm", &MainMenu::CloseResetConfirm)
        .method("ResetSaveData", &MainMenu::ResetSaveData)
        .method("RevokeGDPRConsent", &MainMenu::RevokeGDPRConsent)
        .method("GiveGDPRConsent", &MainMenu::GiveGDPRConsent);
}
