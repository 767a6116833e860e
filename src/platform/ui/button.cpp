/*
 * Runs a button's click and picks its tint. An accepted click first runs the button's own
 * handlers, then the observers in one list shared by the whole process.
 */
#include "platform/ui/button.h"

#include <utility>
#include <vector>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace ui {

namespace {
struct Observer {
    int id;
    ClickObserver call;
};
// Built on first use, so registering during another file's static initialisation works.
std::vector<Observer>& observers() {
    static std::vector<Observer> list;
    return list;
}
} // namespace

int add_click_observer(ClickObserver observer) {
    static int next_id = 0;
    // Ids count up from 1 and are not reused after a removal.
    observers().push_back({++next_id, std::move(observer)});
    return next_id;
}

void remove_click_observer(int id) {
    // An unknown id removes nothing.
    std::erase_if(observers(), [id](const Observer& o) { return o.id == id; });
}

bool Button::click() {
    if (!interactable || !active_and_enabled()) return false;
    engine::call_handlers(on_click);
    // A copy: an observer may remove itself (a scene unloading, a component disabled).
    const std::vector<Observer> now = observers();
    // An observer removed by an earlier one still gets this click; one added here waits for the
    // next.
    for (const Observer& o : now) o.call(*this);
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
