/*
 * Turns a screen size into pixels per canvas unit, either by the smaller ratio or by a blend of
 * both.
 */
#include "platform/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace ui {

float Canvas::scale_factor(engine::Vec2 screen) const {
    if (!scale_with_screen_size) return 1.0f;
    // Sizes of zero or less would break the divisions and logarithms below.
    if (reference_resolution.x <= 0 || reference_resolution.y <= 0 || screen.x <= 0 ||
        screen.y <= 0)
        return 1.0f;
    if (expand) return std::min(screen.x / reference_resolution.x, screen.y / reference_resolution.y);
    float log_w = std::log2(screen.x / reference_resolution.x);
    float log_h = std::log2(screen.y / reference_resolution.y);
    float match = engine::clamp01(match_width_or_height);
    // For a 2560x720 screen and a 1280x720 reference, log_w is 1 and log_h is 0, so a match of 0.5
    // gives 2^0.5, about 1.41.
    return std::exp2(log_w + (log_h - log_w) * match);
}

IRONCONVOY_COMPONENT(Canvas) {
    type.field("sort_order", &Canvas::sort_order)
        .field("expand", &Canvas::expand)
        .field("scale_with_screen_size", &Canvas::scale_with_screen_size)
        .field("reference_resolution", &Canvas::reference_resolution)
        .field("match_width_or_height", &Canvas::match_width_or_height);
}

} // namespace ui
