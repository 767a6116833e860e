#pragma once
// Turning the view as a hand on a mouse would: towards a wanted direction at a bounded
// rate, in look-axis units, closing the loop on where the view really points each frame.

#include "platform/engine/math.h"

namespace bot {

struct LookCommand {
    float x = 0.0f, y = 0.0f;  // "Mouse X", "Mouse Y" for this frame
    float off_degrees = 180.0f; // how far the view is from the wanted direction now
};

// An angle difference brought into -180..180 degrees.
float wrap_degrees(float degrees);

// Yaw (from +Z towards +X) and pitch (up positive) of the direction from `from` to `to`, degrees.
void direction_angles(engine::Vec3 from, engine::Vec3 to, float& yaw, float& pitch);

// From the view's (yaw, pitch) towards (want_yaw, want_pitch), turning at most `max_degrees`
// this frame; `degrees_per_unit` is what one unit of look axis turns in a frame.
LookCommand turn_towards(float yaw, float pitch, float want_yaw, float want_pitch, float degrees_per_unit,
                         float max_degrees);

} // namespace bot
