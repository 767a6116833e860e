// The main menu controller, the splash script and the link provider on a headless engine:
// start-up, the music timings, the coin text, the save reset, consent and the back key.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "core/SaveData.h"
#include "core/SaveLoad.h"
#include "frontend/InformationProvider.h"
#include "frontend/MainMenu.h"
#include "frontend/SplashScreen.h"
#include "frontend/menus_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/device/links.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

using menustest::MenusTest;

// The tests here share one menu built by AddMenu and the pointers it keeps. They are plain
// pointers into the current scene, so after an EnterScene AddMenu has to run again before the
// panels, tracks or texts are used; the first-run initialisation test does this for its second
// visit to the menu.
class MenusMainMenu : public MenusTest {
protected:
    engine::SceneObject& Panel(const std::string& name) { return Object(name); }

    // The controller with every panel it serves, configured before it is created.
    MainMenu& AddMenu() {
        panels_.clear(); // a new scene: the last menu's panels went with the old one
        // The order of these names is a contract: it fixes the indices in the field assignments
        // below and the values of the enum after the class. ResetConfirm is seventh, for example,
        // so it is panels_[6] and kReset.
        for (const char* name : {"Loading", "StoryLoading", "HelpScreen", "ExitDialogue", "PrivacyPanel",
                                 "RateUsPanel", "ResetConfirm"}) {
            engine::SceneObject& o = Object(name);
            panels_.push_back(&o);
        }
        // Help and exit stay active so that a test can see the menu's first frame hide them. The
        // other five start inactive, so opening one is a real change.
        for (engine::SceneObject* o : panels_)
            if (o->name() != "HelpScreen" && o->name() != "ExitDialogue") o->set_active(false);
        engine::SceneObject& a = Object("TrackA");
        engine::SceneObject& b = Object("TrackB");
        track_a_ = a.add_component<audio::AudioSource>();
        track_b_ = b.add_component<audio::AudioSource>();
        // With play_on_awake off, a track is silent until the menu's own sequence starts it. The
        // clip holds 48000 samples at 48000 per second, one second of sound, which is enough
        // because the tests look in the very frame a track starts.
        for (audio::AudioSource* t : {track_a_, track_b_}) {
            t->play_on_awake = false;
            t->clip = audio::make_clip("theme", std::vector<float>(48000, 0.1f), 48000);
        }
        coins_ = Object("CoinText").add_component<ui::Text>();
        status_ = Object("PrivacyStatus").add_component<ui::Text>();
        revoke_ = Object("RevokeButton").add_component<ui::Button>();

        engine::SceneObject& o = Object("MainMenu");
        // The batch stays open until the function returns, so the fields below are filled in
        // before the controller's start-up code runs.
        engine::ConstructionBatch batch(world_.engine);
        auto* menu = o.add_component<MainMenu>();
        // The names run against the order of play: mainMenu1 holds track A, which starts at 9 s,
        // and mainMenu holds track B, which starts at 42 s.
        menu->mainMenu = track_b_;
        menu->mainMenu1 = track_a_;
        menu->Loading = panels_[0];
        menu->StoryLoading = panels_[1];
        menu->HelpScreen = panels_[2];
        menu->ExitDialogue = panels_[3];
        menu->privacyPanel = panels_[4];
        menu->rateUspanel = panels_[5];
        menu->resetConfirm = panels_[6];
        menu->Coins = coins_;
        menu->privacyStatus = status_;
        menu->revokeConsent = revoke_;
        return *menu;
    }
    // Asks for the panel's own switch. The argument must be one of the enum values below, as the
    // index has no range check.
    bool Active(int panel) const { return panels_[static_cast<std::size_t>(panel)]->active_self(); }

    std::vector<engine::SceneObject*> panels_;
    audio::AudioSource* track_a_ = nullptr;
    audio::AudioSource* track_b_ = nullptr;
    ui::Text* coins_ = nullptr;
    ui::Text* status_ = nullptr;
    ui::Button* revoke_ = nullptr;
};

// Indices into panels_, from kLoading = 0 to kReset = 6. The enum is unscoped so that its values
// pass as int to Active and into the case tables.
enum { kLoading, kStory, kHelp, kExit, kPrivacy, kRateUs, kReset };

TEST_F(MenusMainMenu, TheFirstFrameUndoesAPauseAndHidesHelpAndExit) {
    EnterScene("MainMenu");
    world_.engine.time().set_time_scale(0.0f);
    audio::set_listener_paused(true);
    AddMenu();
    // Help is still up before a frame has run, so finding it hidden below proves that the frame
    // hid it, not AddMenu.
    ASSERT_TRUE(Active(kHelp));
    Frame();
    EXPECT_FLOAT_EQ(world_.engine.time().time_scale(), 1.0f);
    EXPECT_FALSE(audio::listener_paused());
    EXPECT_TRUE(input::cursor_visible());
    EXPECT_FALSE(Active(kHelp));
    EXPECT_FALSE(Active(kExit));
}

// Scaled time: a pause in the menu holds the music back by as long as it lasts.
TEST_F(MenusMainMenu, TheTracksStartNineAndFortyTwoSecondsIn) {
    EnterScene("MainMenu");
    AddMenu();
    Frame(); // the first frame starts the sequence
    // 35 frames of 0.25 s make 8.75 s, one frame short of the start. The frame that begins the
    // sequence adds nothing to the count.
    Frames(35, 0.25);  // 8.75 s
    EXPECT_FALSE(track_a_->is_playing());
    Frame(0.25);       // 9 s
    EXPECT_TRUE(track_a_->is_playing());
    world_.engine.time().set_time_scale(0.0f);
    Frames(20, 0.25);
    world_.engine.time().set_time_scale(1.0f);
    // 9 s plus 131 frames of 0.25 s is 41.75 s. Had the 5 s of paused frames counted, track B
    // would already be playing here.
    Frames(131, 0.25); // 41.75 s of game time
    EXPECT_FALSE(track_b_->is_playing());
    Frame(0.25);
    EXPECT_TRUE(track_b_->is_playing());
}

TEST_F(MenusMainMenu, TheCoinTextFollowsThePreferenceOnTheNextFrame) {
    EnterScene("MainMenu");
    AddMenu();
    Frame();
    EXPECT_EQ(coins_->text, "0");
    PreferenceKeys::SetInt(PreferenceKeys::Coins, 12345);
    Frame();
    EXPECT_EQ(coins_->text, "12345");
}

TEST_F(MenusMainMenu, EachHandlerOpensOrClosesItsPanel) {
    struct Case {
        const char* name;
        void (MainMenu::*handler)();
        int panel;
        bool active;
    };
    // The openers run before the closers, so each closer finds its panel open and has something to
    // do.
    const Case cases[] = {
        {"PlayBtn", &MainMenu::PlayBtn, kLoading, true},
        {"Level_Selection uses the same panel", &MainMenu::Level_Selection, kLoading, true},
        {"StoryBtn", &MainMenu::StoryBtn, kStory, true},
        {"HelpBtn", &MainMenu::HelpBtn, kHelp, true},
        {"ExitBtn", &MainMenu::ExitBtn, kExit, true},
        {"privatePanel_show", &MainMenu::privatePanel_show, kPrivacy, true},
        {"rateUs_show", &MainMenu::rateUs_show, kRateUs, true},
        {"ResetBtn", &MainMenu::ResetBtn, kReset, true},
    };
    const Case closers[] = {
        {"offgame", &MainMenu::offgame, kHelp, false},
        {"CloseExitDialogue", &MainMenu::CloseExitDialogue, kExit, false},
        {"privatePanel_off", &MainMenu::privatePanel_off, kPrivacy, false},
        {"rateUs_off", &MainMenu::rateUs_off, kRateUs, false},
        {"CloseResetConfirm", &MainMenu::CloseResetConfirm, kReset, false},
    };
    EnterScene("MainMenu");
    MainMenu& menu = AddMenu();
    Frame();
    // The tables have eight and five rows, so as arrays they differ in type; copied into vectors
    // they can share one loop.
    for (const auto& list : {std::vector<Case>(std::begin(cases), std::end(cases)),
                             std::vector<Case>(std::begin(closers), std::end(closers))})
        for (const Case& c : list) {
            SCOPED_TRACE(c.name);
            // PlayBtn and Level_Selection open the same panel; without this line the second would
            // pass on the work of the first.
            panels_[kLoading]->set_active(false);
            (menu.*c.handler)();
            EXPECT_EQ(Active(c.panel), c.active);
        }
}

TEST_F(MenusMainMenu, ConsentCanBeWithdrawnAndGivenAgain) {
    EnterScene("MainMenu");
    MainMenu& menu = AddMenu();
    Frame();
    EXPECT_EQ(status_->text, "Personalised ads: ON");
    EXPECT_TRUE(revoke_->interactable);
    // The handler updates the store, the text and the button by itself, so no frame is needed
    // before the checks.
    menu.RevokeGDPRConsent();
    EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::GDPR), 0);
    EXPECT_EQ(status_->text, "Personalised ads: OFF");
    EXPECT_FALSE(revoke_->interactable);
    menu.GiveGDPRConsent();
    EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::GDPR), 1);
    EXPECT_EQ(status_->text, "Personalised ads: ON");
}

// Only the save record goes back to its defaults; the preference store stays as it was.
TEST_F(MenusMainMenu, ResetKeepsCoinsGunsAndTheUnlockedLevel) {
    EnterScene("MainMenu");
    MainMenu& menu = AddMenu();
    // This frame runs the first-run initialisation, which leaves a record in SaveData::Instance;
    // the lines below dereference it.
    Frame();
    PreferenceKeys::SetInt(PreferenceKeys::Coins, 700);
    PreferenceKeys::SetInt(PreferenceKeys::Gun(2), 1);
    PreferenceKeys::SetInt(PreferenceKeys::UnlockedLevel, 9);
    // 7 and 4 differ from the defaults 1 and 2, and saving them puts them on disk as well, so the
    // reset has to replace both copies.
    SaveData::Instance->Level = 7;
    SaveData::Instance->Modes = 4;
    SaveLoad::SaveProgress();
    panels_[kReset]->set_active(true);

    menu.ResetSaveData();
    EXPECT_FALSE(Active(kReset));
    EXPECT_EQ(SaveData::Instance->Level, 1);
    EXPECT_EQ(SaveData::Instance->Modes, 2);
    EXPECT_TRUE(std::filesystem::exists(SaveLoad::GetSavePath()));
    SaveData::Instance->Level = 5; // what is on disk now are the defaults
    SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance->Level, 1);
    EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::Coins), 700);
    EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::Gun(2)), 1);
    EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::UnlockedLevel), 9);
}

// Whichever front-end scene the process starts in runs the initialisation, once.
TEST_F(MenusMainMenu, TheFirstRunInitialisationRunsOncePerProcess) {
    EnterScene("MainMenu");
    AddMenu();
    // Adding the menu isn't enough: it initialises in its first frame, while the splash script
    // does so as it is added.
    ASSERT_FALSE(GameManager::Instance().Initialized);
    Frame();
    ASSERT_TRUE(GameManager::Instance().Initialized);
    // Holding a share keeps the first record alive, so a replacement couldn't turn up at the same
    // address and pass the comparison below.
    std::shared_ptr<SaveData> first = SaveData::Instance;
    ASSERT_NE(first, nullptr);
    first->Level = 6; // not saved: a second initialisation would read the file again

    EnterScene("SplashScreen");
    Object("SplashScreen").add_component<SplashScreen>();
    EnterScene("MainMenu");
    AddMenu();
    Frame();
    EXPECT_EQ(SaveData::Instance, first);
    EXPECT_EQ(SaveData::Instance->Level, 6);
}

TEST_F(MenusMainMenu, TheSplashStartsANewProcessFromTheSaveFile) {
    // Level2 = 4 goes into the save file and the record is then dropped, so the 4 found later must
    // have been read from disk.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->Level2 = 4;
    SaveLoad::SaveProgress();
    SaveData::Instance.reset();

    EnterScene("SplashScreen");
    world_.engine.time().set_time_scale(0.0f);
    // No frame runs in this test: what is checked below happens while the component is being
    // added.
    Object("SplashScreen").add_component<SplashScreen>();
    EXPECT_TRUE(GameManager::Instance().Initialized);
    ASSERT_NE(SaveData::Instance, nullptr);
    EXPECT_EQ(SaveData::Instance->Level2, 4);
    EXPECT_FLOAT_EQ(world_.engine.time().time_scale(), 1.0f);
    EXPECT_FALSE(input::cursor_locked());
}

TEST_F(MenusMainMenu, TheLinkButtonsOpenTheLinksOfTheLastProvider) {
    EnterScene("MainMenu");
    MainMenu& menu = AddMenu();
    // The providers are added one after the other and the later one's links win, so both provider
    // links below are expected to name the new site.
    for (const char* site : {"old", "new"}) {
        engine::SceneObject& o = Object(std::string("Info-") + site);
        engine::ConstructionBatch batch(world_.engine);
        auto* info = o.add_component<InformationProvider>();
        info->androidMoreFunLink = std::string("https://") + site + ".example/more";
        info->androidPrivacyPolicyLink = std::string("https://") + site + ".example/privacy";
    }
    menu.ShowRateUs();
    EXPECT_EQ(device::last_opened_link(), "market://details?id=com.ironconvoy.mission");
    menu.MoreFunBtn();
    EXPECT_EQ(device::last_opened_link(), "https://new.example/more");
    menu.Privacy();
    EXPECT_EQ(device::last_opened_link(), "https://new.example/privacy");
}

} // namespace
