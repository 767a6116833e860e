#pragma once
// A clickable element. It tints the Image on its object by state (normal, highlighted
// under the pointer, pressed, disabled); without an Image it draws its own rectangle in
// that colour. A click (press and release over it) calls on_click in order.

#include <functional>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/handler.h"
#include "platform/engine/math.h"

namespace ui {

class Button : public engine::Component {
public:
    bool interactable = true;
    engine::Color normal_color = engine::Color::white();
    engine::Color highlighted_color{0.96f, 0.96f, 0.96f, 1.0f};
    engine::Color pressed_color{0.78f, 0.78f, 0.78f, 1.0f};
    engine::Color disabled_color{0.78f, 0.78f, 0.78f, 0.5f};
    std::vector<engine::Handler> on_click;

    // Runs the handlers when interactable and active; returns whether it did.
    bool click();

    enum class State { Normal, Highlighted, Pressed, Disabled };
    // The look's colour for a state (the UI system works out the state each frame).
    engine::Color color_for(State state) const;
};

// Process-wide observers of clicks: each runs after the handlers of every click that ran,
// whatever button it was (the menus' button sounds listen here). Returns an id for
// remove_click_observer; observers may add or remove observers while they run.
using ClickObserver = std::function<void(Button&)>;
int add_click_observer(ClickObserver observer);
void remove_click_observer(int id);

} // namespace ui
