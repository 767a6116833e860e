// Rewards, save-file progress, and the ways out of the level: pause, retry, next level,
// menu, shop and automatic fire.

#include "ads/AdManager.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveLoad.h"
#include "frontend/FakeLoadingScript.h"
#include "frontend/SetActive.h"
#include "level/GameController.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

// Raises the progress counter of the current mode after a win. With the counter at 4, winning
// level 4 stores 5 and saves, while replaying level 2 writes nothing.
void GameController::UpdateLevel() {
    SaveData* save = SaveData::Instance.get();
    if (!save) return;
    // Pointers let one piece of code serve five separate save fields: mode 1 picks Level and mode
    // 5 picks level5. The range check below protects this lookup.
    int* counters[] = {&save->Level, &save->Level2, &save->level3, &save->level4, &save->level5};
    const int mode = save->Modes;
    if (mode < 1 || mode > 5) return;
    int& reached = *counters[mode - 1];
    if (reached != currentLevel) return; // not the mode's highest level: nothing to write
    reached = currentLevel + 1;
    SaveLoad::SaveProgress();
}

// Finds the reward for one item from the share of time left. With 45 of 120 seconds left,
// TimePerct is 37.5 and the brackets are tested with 37. Both bracket ends count as inside, the
// last matching bracket wins, and without a match reward keeps its earlier value.
std::int32_t GameController::CalculateRewardAmount(int index) {
    Level_Data* level = ChosenLevel();
    if (!level) return reward;
    const int total = level->Minutes * 60 + level->Seconds;
    // A level with no time set counts as 0 percent, which avoids a division by zero.
    TimePerct = total != 0 ? LevelTime / static_cast<float>(total) * 100.0f : 0.0f;
    // Dropping the fraction lets whole-number brackets meet without gaps: with 0 to 49 and 50 to
    // 100, a value of 49.9 falls in the first.
    const int percent = static_cast<int>(TimePerct);
    for (const Reward_Data& bracket : level->RewardLevels)
        if (bracket.MinTime <= percent && percent <= bracket.MaxTime) {
            // A bracket shorter than the selected list has nothing for this item.
            if (index >= 0 && index < static_cast<int>(bracket.RewardInfo.size()))
                reward = bracket.RewardInfo[static_cast<std::size_t>(index)].RewardAmount;
        }
    return reward;
}

// Evaluates and logs the level's rewards, leaving the last amount in Rewardamount. It does not
// touch the coin balance; ShowResultPanel pays the kill bonus separately.
void GameController::GiveRewards() {
    Level_Data* level = ChosenLevel();
    const int bracket = currentLevel - 1;
    // Level n lists its reward items in its n-th bracket; a level without that bracket has
    // nothing to evaluate, and the win goes on.
    if (!level || bracket < 0 || bracket >= static_cast<int>(level->RewardLevels.size()) ||
        level->RewardLevels[static_cast<std::size_t>(bracket)].RewardInfo.empty()) {
        engine::log_error("No rewards have been defined in the inspector !");
        return;
    }
    const std::vector<Reward_Info> items = level->RewardLevels[static_cast<std::size_t>(bracket)].RewardInfo;
    for (std::size_t k = 0; k < items.size(); ++k) {
        const RewardTypes type = items[k].RewardType;
        if (type != RewardTypes::Coins && type != RewardTypes::Other) continue;
        // The type comes from the level's own bracket and the amount from the bracket matching the
        // time, so k must mean the same item in both lists.
        Rewardamount = CalculateRewardAmount(static_cast<int>(k));
        engine::log_info("Reward # " + std::to_string(k) + "-> " + std::to_string(Rewardamount) + " " +
                         engine::enum_name(type));
    }
}

void GameController::ShowAds(int /*id*/) {}

// Time, sound and the health bar are changed here and put back by ResumeGame, so a state added to
// one belongs in the other.
void GameController::PauseGame() {
    engine::time().set_time_scale(0.0f);
    audio::set_listener_paused(true);
    set_health_bar_shown(false);
    Quorvane::AdManager::ShowInterstitial();
}

void GameController::ResumeGame() {
    engine::time().set_time_scale(1.0f);
    audio::set_listener_paused(false);
    set_health_bar_shown(true);
}

void GameController::RetryLevel() {
    engine::time().set_time_scale(1.0f);
    GameManager::isretry = true; // the next start reuses this level's template
    // The target is stored before the loading screen is switched on, so anything that runs on its
    // activation already finds the right scene name.
    FakeLoadingScript::sceneNameToLoad = SceneName(NextScene);
    SetActive(Game_Elements.LoadingScreen, true);
    engine::log_info("random" + std::to_string(GameManager::RandomintForRetry));
}

// Does nothing on the last playable level. Otherwise it raises the number in GameManager, while
// the controller's own currentLevel still names the level just played.
void GameController::NextLevel() {
    if (currentLevel == PlayableLevels) return;
    GameManager::Instance().CurrentLevel += 1;
    FakeLoadingScript::sceneNameToLoad = "LevelSelection";
    SetActive(Game_Elements.LoadingScreen, true);
    Quorvane::AdManager::ShowInterstitial();
}

void GameController::MainMenu() {
    engine::time().set_time_scale(1.0f);
    FakeLoadingScript::sceneNameToLoad = SceneName(PreviousScene);
    SetActive(Game_Elements.LoadingScreen, true);
    Quorvane::AdManager::ShowInterstitial();
}

void GameController::shopscene() { engine::current_engine().load_scene("PlayerSelection"); }

// Swaps the two button objects along with the firing mode, so that one shows while the other is
// hidden; noauto is the mirror image.
void GameController::autoshoting() {
    set_automatic_fire(true);
    SetActive(Game_Elements.notautoshot, true);
    SetActive(Game_Elements.autoshot, false);
}

void GameController::noauto() {
    set_automatic_fire(false);
    SetActive(Game_Elements.autoshot, true);
    SetActive(Game_Elements.notautoshot, false);
}

// The name is taken by value because the routine can outlive the caller's temporary string.
engine::Routine GameController::LoadAsync(std::string scene) {
    async = engine::current_engine().load_scene_async(scene);
    SetActive(Game_Elements.LoadingScreen, true);
    // The local copy keeps this load alive for the wait even if async is replaced meanwhile.
    const std::shared_ptr<engine::SceneLoad> load = async;
    // A failed load also ends the wait, which would otherwise never finish.
    if (load) co_await engine::wait_until([load] { return load->done() || load->failed(); });
}

engine::Routine GameController::LevelStart() { return LoadAsync(SceneName(NextScene)); }
engine::Routine GameController::LevelStartHOME() { return LoadAsync(SceneName(PreviousScene)); }
engine::Routine GameController::LevelStartNEXT() { return LoadAsync("PlayerSelection"); }
