#pragma once
// Places a UI element inside its parent's rectangle with anchors, as UI layouts commonly
// do. Anchors, pivot and positions are y up (0,0 is the parent's lower-left corner);
// sizes and positions are canvas units. Objects without one fill their parent's rect.
//
//   anchor box = parent rect between anchor_min and anchor_max (fractions)
//   size       = anchor box size + size_delta
//   pivot point= the point at `pivot` of the anchor box, moved by anchored_position
//   rect       = the rect of that size whose point at `pivot` is the pivot point

#include <optional>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/rect.h"

namespace ui {

class Canvas;

class RectTransform : public engine::Component {
public:
    engine::Vec2 anchor_min{0.5f, 0.5f};
    engine::Vec2 anchor_max{0.5f, 0.5f};
    engine::Vec2 pivot{0.5f, 0.5f};
    engine::Vec2 size_delta{100, 100};
    engine::Vec2 anchored_position{0, 0};

    // Pixels, y down from the screen's top-left; empty when no canvas is above it.
    std::optional<Rect> screen_rect() const;
};

// The rect of `child` inside `parent`, both y up, in pixels; `scale` is the canvas's
// pixels per unit.
Rect layout_rect(const Rect& parent, const RectTransform& child, float scale);

// The rect of any object under a canvas (one without a RectTransform fills its parent),
// pixels y down; empty when no canvas is at or above it.
std::optional<Rect> screen_rect_of(const engine::SceneObject& object);

// The nearest canvas at or above `object` that has no canvas above it (nested canvases
// belong to their root canvas).
Canvas* root_canvas_of(const engine::SceneObject& object);

// The screen size in pixels as the UI sees it.
engine::Vec2 screen_pixels();
// What a root canvas covers: the screen less its safe-area insets (device::Screen), in
// pixels with y up from the bottom, as layout_rect works.
Rect canvas_area_up();
// The same safe area in pixels with y down from the top-left, as the immediate GUI and the
// ad banners place things.
Rect safe_area_down();

} // namespace ui
