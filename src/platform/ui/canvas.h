#pragma once
// The root of a screen-space UI: its subtree is laid out over the whole screen and drawn
// in hierarchy order (later on top). Sizes and positions below it are in canvas units,
// which scale with the screen from a reference resolution.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace ui {

class Canvas : public engine::Component {
public:
    // Canvases draw in ascending sort order; ties keep the order of the scene.
    int sort_order = 0;
    // Off: one canvas unit is one pixel.
    bool scale_with_screen_size = true;
    engine::Vec2 reference_resolution{1280, 720};
    // 0 scales by the width ratio, 1 by the height ratio; in between blends them
    // logarithmically, so a screen twice as wide and half as high keeps scale 1 at 0.5.
    float match_width_or_height = 0.0f;
    // On: ignore the match and take the smaller of the two ratios, so the whole reference
    // area fits on a screen of any shape (4:3, 16:9, 20:9) and the extra room goes to the
    // sides or the top and bottom. What a layout made for the reference size wants.
    bool expand = false;

    // Pixels per canvas unit on a screen of this size.
    float scale_factor(engine::Vec2 screen_pixels) const;
};

} // namespace ui
