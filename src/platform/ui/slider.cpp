/*
 * Keeps a slider's value inside its range and runs its handlers on a change. Positions along the
 * track are mapped to the range and then go through set_value, so clamping, rounding and
 * notification happen in one place.
 */
#include "platform/ui/slider.h"

#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace ui {

void Slider::set_value(float v) {
    // The bounds may be given in reverse: with min_value 10 and max_value 0 the clamp still uses 0
    // to 10, and a track position of 0.25 gives 7.5.
    float lo = std::fmin(min_value, max_value);
    float hi = std::fmax(min_value, max_value);
    v = engine::clamp(v, lo, hi);
    if (whole_numbers) v = std::round(v);
    // A handler that sets the same value again stops here instead of recursing.
    if (v == value) return;
    value = v;
    engine::call_handlers(on_value_changed);
}

float Slider::normalized_value() const { return engine::inverse_lerp(min_value, max_value, value); }

void Slider::set_normalized_value(float t) {
    set_value(engine::lerp_unclamped(min_value, max_value, engine::clamp01(t)));
}

IRONCONVOY_COMPONENT(Slider) {
    type.field("value", &Slider::value)
        .field("min_value", &Slider::min_value)
        .field("max_value", &Slider::max_value)
        .field("whole_numbers", &Slider::whole_numbers)
        .field("interactable", &Slider::interactable)
        .field("background_color", &Slider::background_color)
        .field("fill_color", &Slider::fill_color)
        .field("handle_color", &Slider::handle_color)
        .field("disabled_color", &Slider::disabled_color)
        .field("handle_width", &Slider::handle_width)
        .field("on_value_changed", &Slider::on_value_changed)
        .method("set_value", &Slider::set_value);
}

} // namespace ui
