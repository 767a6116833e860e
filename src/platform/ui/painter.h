#pragma once
// Draws one laid-out element (its image, slider and text, in that order) into a draw list.

#include <imgui.h>

#include "platform/engine/math.h"
#include "platform/ui/button.h"
#include "platform/ui/element_list.h"

namespace ui {

struct PaintContext {
    // Textures need a GL context; without one images draw their plain colour.
    bool textures = false;
    // What a button's look follows: the focus, the control under the pointer, and the one
    // being held down (while the pointer is down).
    const Button* focused = nullptr;
    const engine::Component* hovered = nullptr;
    const engine::Component* held = nullptr;
};

// The state a button is drawn in.
Button::State button_state(const Button& button, const Element& element, const PaintContext& context);

void paint(ImDrawList& list, const Element& element, const PaintContext& context);

ImU32 to_im_color(engine::Color c, float alpha = 1.0f);

} // namespace ui
