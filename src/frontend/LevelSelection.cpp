#include "frontend/LevelSelection.h"

#include <string>

#include "core/FirstRunInitialization.h"
#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "core/Scenes.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"
#include "platform/ui/button.h"

namespace {

void set_active(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->set_active(on);
}

// Element i of a scene-supplied list, or an empty reference past its end: a list shorter
// than the grid leaves the missing entries alone instead of reading past it.
template <class T>
engine::Ref<T> element(const std::vector<engine::Ref<T>>& list, std::size_t i) {
    return i < list.size() ? list[i] : engine::Ref<T>();
}

} // namespace

void LevelSelection::on_first_frame() {
    if (!PreferenceKeys::HasKey(PreferenceKeys::UnlockedLevel))
        PreferenceKeys::SetInt(PreferenceKeys::UnlockedLevel, 1);
    PlayableLevels = static_cast<int>(LevelButtons.size());
    engine::time().set_time_scale(1.0f);
    audio::set_listener_paused(false);
    set_active(LoadingScreen, false);
    if (!GameManager::Instance().Initialized) InitializeGame();
    LevelsInit();
    if (CoinsText) CoinsText->text = std::to_string(PreferenceKeys::GetInt(PreferenceKeys::Coins));
}

void LevelSelection::InitializeGame() { FirstRunInitialization::Run(); }

void LevelSelection::LevelsInit() {
    // Unlocked, the count of buttons stands in for the progress: every level opens.
    const int open_levels =
        Locked ? PreferenceKeys::GetInt(PreferenceKeys::UnlockedLevel) : PlayableLevels;
    const int count = Locked ? PlayableLevels : static_cast<int>(LevelButtons.size());
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        if (auto button = element(LevelButtons, index)) button->interactable = i < open_levels;
        set_active(element(locks, index), i >= open_levels);
    }
}

void LevelSelection::PlayLevel(int level) {
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level;
    game.SessionStatus = 1;
    for (std::size_t i = 0; i < Ring.size(); ++i)
        set_active(Ring[i], level == static_cast<int>(i) + 1);
}

void LevelSelection::Start_fun() {
    engine::log_info("Current Level is:" + std::to_string(GameManager::Instance().CurrentLevel));
    set_active(LoadingScreen, true);
}

void LevelSelection::showNextpanel() {
    set_active(NextPanel, true);
    set_active(leftbtn, true);
    set_active(Rightbtn, false);
    set_active(PreviousPenel, false);
}

void LevelSelection::showPreviousPanel() {
    set_active(PreviousPenel, true);
    set_active(Rightbtn, true);
    set_active(leftbtn, false);
    set_active(NextPanel, false);
}

void LevelSelection::BackBtn() { set_active(backPanel, true); }

void LevelSelection::BackPanelOff() { set_active(backPanel, false); }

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
        .method("Start_fun", &LevelSelection::Start_fun)
        .method("showNextpanel", &LevelSelection::showNextpanel)
        .method("showPreviousPanel", &LevelSelection::showPreviousPanel)
        .method("BackBtn", &LevelSelection::BackBtn)
        .method("BackPanelOff", &LevelSelection::BackPanelOff)
        .method("GoingToTheManue", &LevelSelection::GoingToTheManue);
}
