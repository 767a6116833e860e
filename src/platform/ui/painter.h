#pragma once
// Draws one laid-out element (its image, slider and text, in that order) into a draw list.

#include <functional>

#include <imgui.h>

#include "platform/engine/math.h"
#include "platform/ui/button.h"
#include "platform/ui/element_list.h"

namespace ui {

struct PaintContext {
    // Textures need a GL context; without one images draw their plain colour.
    bool textures = false;
    std::function<Button::State(const Button&)> button_state;
};

void paint(ImDrawList& list, const Element& element, const PaintContext& context);

ImU32 to_im_color(engine::Color c, float alpha = 1.0f);

} // namespace ui
