#pragma once
// The gameplay scene's level controller, found by the tag "GameController". For now it
// carries only what the game state reaches; the level logic arrives with the level play
// work. The entry points are virtual so a test can stand a recording controller in.

#include "platform/engine/component.h"

class GameController : public engine::Component {
public:
    // Freezes the level countdown while true.
    bool TimerPaused = false;

    // Runs after an objective was completed (reason 0) or the level was lost (the
    // game-over reason index).
    virtual void OnLevelCheck(int reasonIndex);
    // Hands control to the player character `index` (or takes it back).
    virtual void SwitchPlayer(int index, bool active);
};
