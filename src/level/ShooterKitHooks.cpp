// The shooter kit reaches the game only through the hooks installed here at start-up.

#include "core/GameManager.h"
#include "level/GamePlayManager.h"
#include "level/LevelManager.h"
#include "platform/shooter/game_hooks.h"

namespace {

const bool installed = [] {
    shooter::GameHooks& hooks = shooter::game_hooks();
    // The kit tells of a dead player on every frame until the scene goes: the level is lost
    // once, and the frames after it are not repeated losses (each would log a warning, 60 a
    // second for as long as the failed panel is up).
    hooks.player_dead = [] {
        GameManager& game = GameManager::Instance();
        if (game.GameStatus != "Loose") game.GameLoose(0);
    };
    hooks.map_restarting = [] {
        if (GamePlayManager* manager = GamePlayManager::instance.get()) manager->Retry();
        else GameManager::isretry = true; // the same mark, in a scene without the manager
    };
    // An enemy soldier's death: coins on screen, the counters that bring the next wave and
    // win the level, and the kill for the result panel. Outside the gameplay scene there is
    // no manager and only the static counters move.
    hooks.enemy_killed = [] {
        if (GamePlayManager* manager = GamePlayManager::instance.get()) manager->SetCoins(manager->Coins() + 50);
        GamePlayManager::TotalEnimes -= 1;
        GameManager::Instance().TaskComplete();
        LevelManager::levelEnemies -= 1;
        LevelManager::TotalEneimes -= 1;
        GamePlayManager::Totalkills += 1;
    };
    hooks.enemy_head_shot = [] {
        GamePlayManager::HeadShoots += 1;
        if (GamePlayManager* manager = GamePlayManager::instance.get()) manager->SetCoins(manager->Coins() + 100);
    };
    return true;
}();

} // namespace
