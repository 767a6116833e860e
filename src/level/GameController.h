#pragma once
// The gameplay scene's level controller, found by the tag "GameController". The scene
// holds every level; on its first frame the controller keeps only the chosen one, places
// the players, sets the objective count and the clock and shows the first objective.
// During play it switches the active player character, runs the countdown, turns each
// objective change into the next finish point or an outcome, and offers the exits of the
// result and pause panels.
//
// The work is split by stage: start-up and switching (GameController.cpp), objectives,
// countdown and the end of the level (GameControllerOutcome.cpp), rewards, progress and
// the exits (GameControllerExits.cpp). The level check and the switch are virtual so a
// test can stand a recording controller in.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/Scenes.h"
#include "level/Game_Dialogues.h"
#include "level/Level_Data.h"
#include "level/Player_Attributes.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace shooter {
class PlayerController;
}
namespace engine {
class SceneLoad;
class SceneObject;
class Transform;
}

class GameController : public engine::Component {
public:
    // ---- from the scene ----
    Scenes PreviousScene = Scenes::SplashScreen; // loaded by the menu exit
    Scenes NextScene = Scenes::SplashScreen;     // loaded by the retry exit
    std::vector<Player_Attributes> Players;
    Game_Dialogues Game_Elements;
    SFX_Objects SFX_Elements;
    std::int32_t PlayableLevels = 100; // number of the last playable level
    std::vector<Level_Data> Levels;    // level n is element n - 1
    bool ReasonBased = false;          // a lost level shows its game-over reason
    std::vector<GameOver> States;      // game-over reasons by index
    float GameWinDelay = 0.0f;         // seconds between a win and its panel
    float GameLooseDelay = 0.0f;       // seconds between a loss and its panel
    std::int32_t SequenceID = 0;       // handed to ShowAds after the result panel

    // ---- kept by the controller ----
    engine::Ref<shooter::PlayerController> playerController; // found on the first frame
    engine::Ref<engine::SceneObject> PlayerMain;         // the active player character
    engine::Ref<engine::SceneObject> AudioSource_Parent; // "SFXController"
    engine::Ref<engine::SceneObject> FX_AudioSource;     // effects emitter made at start
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    std::string time;                // last countdown text, "MM:SS"
    std::int32_t currentLevel = 0;   // 1-based level being played
    std::int32_t currentPlayer = 0;  // 1-based choice at start; 0-based after a switch
    std::int32_t FinishCount = 0;    // instructions shown so far: the next objective's index
    bool isTimerEnabled = false;
    std::int32_t Rewardamount = 0;
    bool TimerPaused = false;        // freezes the countdown
    std::shared_ptr<engine::SceneLoad> async; // load started by the asynchronous exits
    std::int32_t StartLevel = 1;
    std::int32_t StartPlayer = 1;
    std::int32_t ObjectivesLeft = 0; // GameManager.Objectives after the last change
    float LevelTime = 0.0f;          // seconds left
    std::int32_t reward = 0;
    float TimePerct = 0.0f;          // remaining time in percent at the last evaluation

    void on_first_frame() override;

    // ---- start-up and switching ----
    void InitializeGame();
    void InitializeLevel();
    void InitializeAudio(engine::SceneObject* obj, const std::string& name);
    void SpawnPlayers();
    void ActivateLevel();
    void ActivateFinishPoint();
    void ShowInstruction();
    void SetPlayerPosition(engine::SceneObject* Player, engine::Transform* Position);
    virtual void SwitchPlayer(int PlayerIndex, bool isActive);
    void SwitchControls();
    void ActivatePlayer(int PlayerIndex);
    void DeactivatePlayer(int PlayerIndex, bool isActive);

    // ---- objectives, countdown, outcome ----
    void GameTimer();
    virtual void OnLevelCheck(int reasonIndex);
    void SetGameOverReason(int reasonIndex);
    void DisableAudio();
    engine::Routine OnLevelStatus();

    // ---- rewards, progress, exits ----
    void UpdateLevel();
    void GiveRewards();
    std::int32_t CalculateRewardAmount(int index);
    void ShowAds(int id);
    void PauseGame();
    void ResumeGame();
    void RetryLevel();
    void NextLevel();
    void MainMenu();
    void shopscene();
    void autoshoting();
    void noauto();
    engine::Routine LevelStart();
    engine::Routine LevelStartNEXT();
    engine::Routine LevelStartHOME();

    // The kill bonus of the level so far: (kills + head shots / 2) x 100 coins.
    static std::int32_t KillBonus();

private:
    // The chosen level, or nullptr when the scene holds no level of that number.
    Level_Data* ChosenLevel();
    void ShowResultPanel(const engine::Ref<engine::SceneObject>& panel, const char* headShotChild);
    void HidePauseButtons();
    void PlayOnce(const engine::AssetPath& clip);
    engine::Routine LoadAsync(std::string scene);
    // What the level asks of the player's kit: its health bar, the weapons' automatic fire, and
    // no pause button of the touch layout's (the HUD has one).
    void set_health_bar_shown(bool shown);
    void set_automatic_fire(bool on);
    void FindPlayerController();
    void LeaveOutKitPauseButtons();
    bool reportedMissingLevel_ = false;
};
