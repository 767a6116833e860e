#pragma once
// What the player controller opens on "Pause": the game's pause menu derives from this and
// shows itself while enabled (it disables itself to close).

#include "platform/engine/component.h"

namespace shooter {

class PauseMenu : public engine::Component {};

} // namespace shooter
