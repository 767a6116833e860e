/*
 * Tilts a direction at random within a cone by shifting its tip across a disc at right angles to
 * it.
 */
#include "platform/shooter/shot_scatter.h"

#include <cmath>

#include "platform/engine/random.h"

namespace shooter {

engine::Vec3 scatter(engine::Vec3 forward, float degrees) {
    if (degrees <= 0.0f) return forward;
    engine::Random& rng = engine::random();
    // The root spreads hits evenly by area: a draw of 0.25 gives half the radius, which encloses a
    // quarter of the disc.
    const float r = std::sqrt(rng.value()) * std::tan(degrees * engine::kDeg2Rad);
    const float a = rng.value() * 2.0f * engine::kPi;
    engine::Vec3 side = engine::cross(engine::Vec3::up(), forward);
    // Aiming straight up or down leaves no cross product to normalize, so a fixed side stands in.
    if (side.sqr_length() < 1e-6f) side = engine::Vec3::right();
    side = side.normalized();
    const engine::Vec3 up = engine::cross(forward, side);
    return (forward + side * (r * std::cos(a)) + up * (r * std::sin(a))).normalized();
}

} // namespace shooter
