#pragma once
// Where a shot goes when its gun (the player's or a soldier's) is not dead on: the player's
// weapons and the soldiers' rifles scatter their rounds the same way.

#include "platform/engine/math.h"

namespace shooter {

// A direction within `degrees` of `forward` (a unit vector), spread evenly over the cone's
// disc; `forward` itself when `degrees` is 0 or less. Draws from the engine's random numbers.
engine::Vec3 scatter(engine::Vec3 forward, float degrees);

} // namespace shooter
