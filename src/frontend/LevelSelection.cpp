/*
 * Drives the level grid from the stored progress and passes the player's choice to the shared
 * GameManager. The first frame restores time and sound, counts the buttons and lets LevelsInit
 * open or lock them. PlayLevel then records the chosen level and moves the ring, and Start_fun
 * raises the loading panel. The remaining methods switch panels or return to the mode selection
 * scene.
 */
#include "frontend/LevelSelection.h"

#include <algorithm>
#include <string>

#include "core/FirstRunInitialization.h"
#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "core/Scenes.h"
#include "frontend/SetActive.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"
#include "platform/ui/button.h"
#include "platform/ui/notice.h"

namespace {

// Element i of a scene-supplied list, or an empty reference past its end: a list shorter
// than the grid leaves the missing entries alone instead of reading past it.
template <class T>
engine::Ref<T> element(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i] : engine::Ref<T>();
}

} // namespace

void LevelSelection::on_first_frame() {
    // Seeds the progress when none is stored, so that level 1 is open by the time LevelsInit reads
    // it.
    if (!PreferenceKeys::HasKey(PreferenceKeys::UnlockedLevel))
        PreferenceKeys::SetInt(PreferenceKeys::UnlockedLevel, 1);
    // Must precede LevelsInit, which takes its loop count from this field while Locked is set.
    PlayableLevels = static_cast<int>(LevelButtons.size());
    engine::time().set_time_scale(1.0f);
    audio::set_listener_paused(false);
    SetActive(LoadingScreen, false);
    // The main menu makes the same check, so either screen can be the first to run the setup.
    if (!GameManager::Instance().Initialized) InitializeGame();
    LevelsInit();
    if (CoinsText) CoinsText->text = std::to_string(PreferenceKeys::GetCoins());
}

void LevelSelection::InitializeGame() { FirstRunInitialization::Run(); }

void LevelSelection::LevelsInit() {
    // Unlocked, the count of buttons stands in for the progress: every level opens.
    const int open_levels =
        Locked ? PreferenceKeys::GetUnlockedLevel() : PlayableLevels;
    const int count = Locked ? PlayableLevels : static_cast<int>(LevelButtons.size());
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        // With progress 3 and six buttons, indices 0 to 2 become clickable and the locks at 3 to 5
        // show. Both sides use the same limit, so a button and its lock cannot disagree.
        if (auto button = element(LevelButtons, index)) button->interactable = i < open_levels;
        SetActive(element(locks, index), i >= open_levels);
    }
}

// Only records the choice, so the player can change it freely before starting. The loop visits the
// whole list, which clears the previous ring: level 2 lights Ring[1] and switches the others off.
void LevelSelection::PlayLevel(int level) {
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level;
    game.SessionStatus = 1;
    for (std::size_t i = 0; i < Ring.size(); ++i)
        SetActive(Ring[i], level == static_cast<int>(i) + 1);
}

void LevelSelection::LockedLevel(int level) {
    // Level 4 names level 3 as the one to win; the lower bound of 1 keeps the text from naming a
    // level 0.
    ui::show_notice("Level " + std::to_string(level) + " opens when you win level " +
                    std::to_string(std::max(level - 1, 1)) + ".");
}

void LevelSelection::Start_fun() {
    engine::log_info("Current Level is:" + std::to_string(GameManager::Instance().CurrentLevel));
    SetActive(LoadingScreen, true);
}

// Sets both pages and both arrows outright instead of toggling, so the result does not depend on
// what was showing before. showPreviousPanel is the exact mirror, and a change to one needs the
// same change in the other.
void LevelSelection::showNextpanel() {
    SetActive(NextPanel, true);
    SetActive(leftbtn, true);
    SetActive(Rightbtn, false);
    SetActive(PreviousPenel, false);
}

void LevelSelection::showPreviousPanel() {
    SetActive(PreviousPenel, true);
    SetActive(Rightbtn, true);
    SetActive(leftbtn, false);
    SetActive(NextPanel, false);
}

void LevelSelection::BackBtn() { SetActive(backPanel, true); }

void LevelSelection::BackPanelOff() { SetActive(backPanel, false); }

void LevelSelection::GoingToTheManue() {
    engine::current_engine().load_scene(SceneName(Scenes::modeSelection));
}

IRONCONVOY_COMPONENT(LevelSelection) {
    type.field("NextPanel", &LevelSelection::NextPanel)
        .field("PreviousPenel", &LevelSelection::PreviousPenel)
        .field("leftbtn", &LevelSelection::leftbtn)
        .field("Rightbtn", &LevelSelection::Rightbtn)
        .field("backPanel", &LevelSelection::backPanel)
        .field("locks", &LevelSelection::locks)
        .field("Ring", &LevelSelection::Ring)
        .field("Locked", &LevelSelection::Locked)
        .field("PlayableLevels", &LevelSelection::PlayableLevels)
        .field("LoadingScreen", &LevelSelection::LoadingScreen)
        .field("LevelButtons", &LevelSelection::LevelButtons)
        .field("CoinsText", &LevelSelection::CoinsText)
        .method("InitializeGame", &LevelSelection::InitializeGame)
        .method("LevelsInit", &LevelSelection::LevelsInit)
        .method("PlayLevel", &LevelSelection::PlayLevel)
        .method("LockedLevel", &LevelSelection::LockedLevel)
        .method("Start_fun", &LevelSelection::Start_fun)
        .method("showNextpanel", &LevelSelection::showNextpanel)
        .method("showPreviousPanel", &LevelSelection::showPreviousPanel)
        .method("BackBtn", &LevelSelection::BackBtn)
        .method("BackPanelOff", &LevelSelection::BackPanelOff)
        .method("GoingToTheManue", &LevelSelection::GoingToTheManue);
}
