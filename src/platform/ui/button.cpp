#include "platform/ui/button.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace ui {

bool Button::click() {
    if (!interactable || !active_and_enabled()) return false;
    engine::call_handlers(on_click);
    return true;
}

engine::Color Button::color_for(State state) const {
    switch (state) {
    case State::Highlighted: return highlighted_color;
    case State::Pressed: return pressed_color;
    case State::Disabled: return disabled_color;
    case State::Normal: break;
    }
    return normal_color;
}

IRONCONVOY_COMPONENT(Button) {
    type.field("interactable", &Button::interactable)
        .field("normal_color", &Button::normal_color)
        .field("highlighted_color", &Button::highlighted_color)
        .field("pressed_color", &Button::pressed_color)
        .field("disabled_color", &Button::disabled_color)
        .field("on_click", &Button::on_click)
        .method("click", &Button::click);
}

} // namespace ui
