// The shooter kit reaches the game only through the hooks installed here at start-up.

#include "core/GameManager.h"
#include "level/GamePlayManager.h"
#include "level/LevelManager.h"
#include "platform/shooter/game_hooks.h"

namespace {

void AddLevelCoins(std::int32_t amount) {
    if (GamePlayManager* manager = GamePlayManager::instance.get()) manager->SetCoins(manager->Coins() + amount);
}

const bool installed = [] {
    shooter::GameHooks& hooks = shooter::game_hooks();
    hooks.player_dead = [] { GameManager::Instance().GameLoose(0); };
    hooks.map_restarting = [] {
        if (GamePlayManager* manager = GamePlayManager::instance.get()) manager->Retry();
        else GameManager::isretry = true; // the same mark, in a scene without the manager
    };
    // Every enemy death pays 50 coins on the level's counter, is one objective done and one
    // enemy fewer in the wave and the level; a head shot pays 100 more.
    hooks.enemy_killed = [] {
        AddLevelCoins(50);
        --GamePlayManager::TotalEnimes;
        GameManager::Instance().TaskComplete();
        --LevelManager::levelEnemies;
        --LevelManager::TotalEneimes;
        ++GamePlayManager::Totalkills;
    };
    hooks.enemy_head_shot = [] {
        ++GamePlayManager::HeadShoots;
        AddLevelCoins(100);
    };
    return true;
}();

} // namespace
