/*
 * Hands out the one shared GameHooks instance, built on first use.
 */
#include "platform/shooter/game_hooks.h"

namespace shooter {

GameHooks& game_hooks() {
    static GameHooks hooks;
    return hooks;
}

} // namespace shooter
