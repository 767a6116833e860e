#pragma once
// What is being played right now: the menus' choices, whether the first-run
// initialisation has happened, and the running level's objectives and outcome. A plain
// object, created on first use and kept for the whole process, so its fields carry
// choices across scene loads.
//
// The operations are thin entry points for the damage hooks, the tutorial, the level
// timer and scene events; each finds the level controller (tag "GameController") afresh.

#include <memory>
#include <optional>
#include <string>

class GameManager {
public:
    int totalAISpawned = 0;     // enemies spawned by the fixed-wave spawner; nothing decides on it
    bool Initialized = false;   // the first-run initialisation ran in this process
    int CurrentLevel = 1;       // 1-based level to play
    int CurrentPlayer = 1;      // 1-based player character chosen in gun selection
    std::optional<std::string> GameStatus; // "Loose" once the running level is lost, else none
    int Objectives = 0;         // objectives left in the running level; 0 means won
    int SessionStatus = 0;      // 1 once a level was started from the menus

    static int RandomintForRetry; // level-template index reused by a retry
    static bool isretry;          // the next level start is a retry

    GameManager();

    // The single instance, created on first access.
    static GameManager& Instance();

    // One objective done: lowers Objectives (never below 0), then runs the level check.
    void TaskComplete();
    // The running level is lost for the game-over reason `reasonIndex`. Repeats are
    // absorbed: the player controller calls this every frame while the player is dead.
    void GameLoose(int reasonIndex);
    void SwitchPlayer(int index, bool active);
    void PauseTimer();
    void ResumeTimer();

    // Test-only: a fresh instance and fresh statics, as in a new process. The game never
    // calls this; the instance otherwise lives until the process ends.
    static void ResetForTests();

private:
    static std::unique_ptr<GameManager>& Slot();
};
