/*
 * Turns a finger on one area of the screen into a held button, an axis value, or both. Enabling
 * creates entries for those names in the shared input state; each update asks the base class for
 * the finger to follow and reports through the TouchFrame, which writes to those same entries.
 * look() picks its colour from the tracking flag the update leaves behind.
 */
#include "platform/input/touch_button.h"

#include <algorithm>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/bindings.h"
#include "platform/input/input_state.h"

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

void TouchButton::on_enabled() {
    TouchControl::on_enabled();
    auto& s = detail::state();
    // Only a missing entry is added, so enabling another control with the same name leaves the
    // current value alone.
    if (!button.empty() && s.touch_buttons.find(button) == s.touch_buttons.end()) s.touch_buttons.emplace(button, false);
    if (!axis.empty()) {
        const std::string_view key = canonical_axis_name(axis);
        if (s.touch_axes.find(key) == s.touch_axes.end()) s.touch_axes.emplace(std::string(key), 0.0f);
    }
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
    // The circle fits the shorter side: a 200 by 100 area gives radius 50, though the whole
    // rectangle takes fingers.
    circle.radius = std::min(area.width, area.height) * 0.5f;
    circle.color = tracking_ ? pressed_color : color;
    shapes.push_back(circle);
}

} // namespace input
