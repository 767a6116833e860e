#pragma once
// How the on-screen controls look: translucent shapes drawn in the UI's immediate-mode
// pass. Outside that pass (headless without a UI system) nothing is drawn.

#include "platform/engine/math.h"
#include "platform/ui/rect.h"

namespace input::detail {

void draw_touch_circle(engine::Vec2 center, float radius, engine::Color color);
void draw_touch_rect(const ui::Rect& rect, engine::Color color);

} // namespace input::detail
