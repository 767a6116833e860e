#pragma once
// An object the player can use (the "Use" action casts a ray ahead and calls this). Doors,
// switches and friendly soldiers answer it; objects tagged "Usable" are also ignored by the
// third-person camera's wall avoidance.

#include "platform/engine/component.h"

namespace shooter {

class PlayerController;

class Usable : public engine::Component {
public:
    virtual void on_use(PlayerController& player) = 0;
};

} // namespace shooter
