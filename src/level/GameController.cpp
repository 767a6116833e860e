#include "level/GameController.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

// Empty until the level play work: objectives, outcome and player switching live there.
void GameController::OnLevelCheck(int /*reasonIndex*/) {}

void GameController::SwitchPlayer(int /*index*/, bool /*active*/) {}

IRONCONVOY_COMPONENT(GameController) { type.field("TimerPaused", &GameController::TimerPaused); }
