/*
 * Angle arithmetic for turning the view: a direction becomes yaw and pitch, and the gap to it
 * becomes one frame's look-axis input.
 */
#include "bot/BotAim.h"

#include <algorithm>
#include <cmath>

namespace bot {

// Shifting by 180 before the remainder puts the cut at the far side: 190 becomes -170, and 180
// itself becomes -180.
float wrap_degrees(float degrees) {
    degrees = std::fmod(degrees + 180.0f, 360.0f);
    if (degrees < 0.0f) degrees += 360.0f;
    return degrees - 180.0f;
}

void direction_angles(engine::Vec3 from, engine::Vec3 to, float& yaw, float& pitch) {
    const engine::Vec3 d = to - from;
    yaw = std::atan2(d.x, d.z) * engine::kRad2Deg;
    pitch = std::atan2(d.y, std::sqrt(d.x * d.x + d.z * d.z)) * engine::kRad2Deg;
}

LookCommand turn_towards(float yaw, float pitch, float want_yaw, float want_pitch, float degrees_per_unit,
                         float max_degrees) {
    LookCommand c;
    const float dy = wrap_degrees(want_yaw - yaw);
    const float dp = want_pitch - pitch;
    c.off_degrees = std::sqrt(dy * dy + dp * dp);
    // A hand slows as it closes in: most of the way each frame, never past the mark.
    const float scale = c.off_degrees > max_degrees ? max_degrees / c.off_degrees : 0.8f;
    // 50 degrees off with 10 allowed scales both axes by 0.2, so the view keeps a straight course.
    c.x = dy * scale / degrees_per_unit;
    c.y = dp * scale / degrees_per_unit;
    return c;
}

} // namespace bot
