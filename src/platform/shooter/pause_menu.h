#pragma once
// What the player controller opens on "Pause": the game's pause menu derives from this and
// shows itself while enabled. It closes by calling PlayerController::resume() (which sets
// the clock and the sound going again) and disabling itself. The kit holds a Ref to this
// base, so the game's menu can be any component of the game's own.

#include "platform/engine/component.h"

namespace shooter {

class PauseMenu : public engine::Component {};

} // namespace shooter
