// The shooter kit reaches the game only through the hooks installed here at start-up.

#include "core/GameManager.h"
#include "level/GamePlayManager.h"
#include "platform/shooter/game_hooks.h"

namespace {

const bool installed = [] {
    shooter::GameHooks& hooks = shooter::game_hooks();
    hooks.player_dead = [] { GameManager::Instance().GameLoose(0); };
    hooks.map_restarting = [] {
        if (GamePlayManager* manager = GamePlayManager::instance.get()) manager->Retry();
        else GameManager::isretry = true; // the same mark, in a scene without the manager
    };
    return true;
}();

} // namespace
