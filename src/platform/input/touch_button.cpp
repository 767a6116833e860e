/*
 * Turns a finger that landed on the button's area into a held named button, an axis value or both,
 * and describes the circle to draw for it. The two share tracking_, which update_touch sets
 * through follow_finger and look reads to pick the colour.
 */
#include "platform/input/touch_button.h"

#include <algorithm>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace input {

IRONCONVOY_COMPONENT(TouchButton) {
    type.field("area_position", &TouchButton::area_position)
        .field("area_size", &TouchButton::area_size)
        .field("reference_resolution", &TouchButton::reference_resolution)
        .field("button", &TouchButton::button)
        .field("axis", &TouchButton::axis)
        .field("axis_value", &TouchButton::axis_value)
        .field("color", &TouchButton::color)
        .field("pressed_color", &TouchButton::pressed_color);
}

void TouchButton::update_touch(TouchFrame& frame) {
    Finger* finger = follow_finger(frame);
    if (!finger) return;
    if (!button.empty()) frame.press_button(button);
    if (!axis.empty()) frame.add_axis(axis, axis_value);
    // Held through the frame it is lifted in, so a tap between two frames still counts.
    if (finger->ended) tracking_ = false;
}

void TouchButton::look(std::vector<TouchShape>& shapes) const {
    engine::Rect area = screen_area();
    TouchShape circle;
    circle.center = area.center();
    // The circle fits the shorter side: an area of 200 by 120 gives a radius of 60.
    circle.radius = std::min(area.width, area.height) * 0.5f;
    circle.color = tracking_ ? pressed_color : color;
    shapes.push_back(circle);
}

} // namespace input
