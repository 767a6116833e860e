/*
 * Turns a finger's offset from an origin into two axis values and describes the stick as a base
 * circle with a knob. The origin is fixed when a finger is claimed and kept while it is tracked;
 * look() reads it together with the last deflection.
 */
#include "platform/input/touch_stick.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace input {

IRONCONVOY_COMPONENT(TouchStick) {
    type.field("area_position", &TouchStick::area_position)
        .field("area_size", &TouchStick::area_size)
        .field("reference_resolution", &TouchStick::reference_resolution)
        .field("horizontal_axis", &TouchStick::horizontal_axis)
        .field("vertical_axis", &TouchStick::vertical_axis)
        .field("radius", &TouchStick::radius)
        .field("floating", &TouchStick::floating)
        .field("base_color", &TouchStick::base_color)
        .field("knob_color", &TouchStick::knob_color);
}

void TouchStick::update_touch(TouchFrame& frame) {
    engine::Rect area = screen_area();
    Finger* finger = tracking_ ? frame.find(finger_) : nullptr;
    // The tracked finger is gone from the list, so the old deflection is dropped first; a new
    // finger can still be claimed in this same frame.
    if (tracking_ && !finger) release();
    if (!tracking_) {
        finger = frame.claim_new(area);
        if (!finger) return;
        tracking_ = true;
        finger_ = finger->id;
        origin_ = floating ? finger->position : area.center();
    }
    finger->claimed = true;
    float reach = radius * screen_scale();
    engine::Vec2 offset = reach > 0 ? (finger->position - origin_) / reach : engine::Vec2{};
    float length = offset.length();
    // Limits the length, not each axis, so the direction survives: an offset of (1.5, 2) has
    // length 2.5 and becomes (0.6, 0.8).
    if (length > 1.0f) offset = offset / length;
    deflection_ = {offset.x, -offset.y};
    frame.add_axis(horizontal_axis, deflection_.x);
    frame.add_axis(vertical_axis, deflection_.y);
    // A lifted finger still counts this frame, so a quick flick is not lost.
    if (finger->ended) {
        tracking_ = false;
        deflection_ = {};
    }
}

void TouchStick::release() {
    TouchControl::release();
    deflection_ = {};
}

void TouchStick::look(std::vector<TouchShape>& shapes) const {
    float reach = radius * screen_scale();
    TouchShape base;
    base.center = tracking_ ? origin_ : screen_area().center();
    base.radius = reach;
    base.color = base_color;
    TouchShape knob = base;
    // Deflection is y up and the screen y down, so y is flipped back here.
    knob.center = base.center + engine::Vec2{deflection_.x, -deflection_.y} * reach;
    knob.radius = reach * 0.45f;
    knob.color = knob_color;
    shapes.push_back(base);
    shapes.push_back(knob);
}

} // namespace input
