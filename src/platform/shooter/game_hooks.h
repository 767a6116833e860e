#pragma once
// What the kit tells the game. The kit may not include game code, so the game installs
// these at start-up (see src/level/ShooterKitHooks.cpp); a hook left empty does nothing.

#include <functional>

namespace shooter {

struct GameHooks {
    // Every frame while the player's hit points are 0 or below (repeats are the game's to absorb).
    std::function<void()> player_dead;
    // The map restart is about to reload the scene (the game marks a retry).
    std::function<void()> map_restarting;
    // A soldier of the player's enemies died (once per soldier).
    std::function<void()> enemy_killed;
    // ...and the killing hit was to the head (called right after enemy_killed).
    std::function<void()> enemy_head_shot;
};

GameHooks& game_hooks();

} // namespace shooter
