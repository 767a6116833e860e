// Where the level controller reaches the player's kit.

#include "level/GameController.h"

void GameController::set_health_bar_shown(bool /*shown*/) {}

void GameController::set_automatic_fire(bool /*on*/) {}
