/*
 * Turns the frame-to-frame movement of the finger the base class picks into two axis values,
 * scaled by the pad's sensitivity and the player's shared touch preferences.
 */
#include "platform/input/touch_look_pad.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace input {

IRONCONVOY_COMPONENT(TouchLookPad) {
    type.field("area_position", &TouchLookPad::area_position)
        .field("area_size", &TouchLookPad::area_size)
        .field("reference_resolution", &TouchLookPad::reference_resolution)
        .field("horizontal_axis", &TouchLookPad::horizontal_axis)
        .field("vertical_axis", &TouchLookPad::vertical_axis)
        .field("sensitivity", &TouchLookPad::sensitivity)
        .field("color", &TouchLookPad::color);
}

void TouchLookPad::update_touch(TouchFrame& frame) {
    Finger* finger = follow_finger(frame);
    if (!finger) return;
    float scale = screen_scale();
    // Dividing by the scale evens out resolutions: 30 pixels at scale 1.5 are 20 reference pixels,
    // or 2.0 axis units at sensitivity 0.1 and look_gain 1.
    engine::Vec2 motion = (finger->position - finger->last_position) / (scale > 0 ? scale : 1.0f);
    const TouchPreferences& preferences = touch_preferences();
    const float gain = sensitivity * preferences.look_gain;
    frame.add_axis(horizontal_axis, motion.x * gain);
    // Screen y grows downwards, so it is negated to make an upward drag positive unless inverted.
    frame.add_axis(vertical_axis, (preferences.invert_y ? motion.y : -motion.y) * gain);
    if (finger->ended) tracking_ = false;
}

void TouchLookPad::look(std::vector<TouchShape>& shapes) const {
    // A fully transparent pad adds no shape but still takes fingers.
    if (color.a <= 0.0f) return;
    TouchShape pad;
    pad.kind = TouchShape::Kind::Rect;
    pad.rect = screen_area();
    pad.color = color;
    shapes.push_back(pad);
}

} // namespace input
