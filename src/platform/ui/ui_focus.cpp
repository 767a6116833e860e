// UiSystem's keyboard / controller focus: moving it, clicking it, dropping it, drawing it.
#include <imgui.h>

#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/ui_system.h"

namespace ui {

namespace {

// Amber #F2B233: a solid frame filling the 4 px around the button.
constexpr ImU32 kFocusColor = IM_COL32(0xF2, 0xB2, 0x33, 0xFF);
constexpr float kFocusGap = 4.0f;
constexpr float kFocusThickness = 4.0f;

bool still_focusable(const Button& b, const Element* e) {
    return b.interactable && b.active_and_enabled() && e && e->interactable;
}

// Could a tap reach it now: focusable, visible, and the topmost thing at its centre (no
// panel over it).
bool reachable(const Button& b, const Element& e, const std::vector<Element>& elements) {
    if (!still_focusable(b, &e) || e.alpha <= 0.0f || e.rect.width <= 0.0f || e.rect.height <= 0.0f)
        return false;
    return hit_test(elements, e.rect.center()).control == &b;
}

} // namespace

Button* UiSystem::focused_button() const { return focused_.get(); }

void UiSystem::set_focus(Button* button) { focused_.reset(button); }

void UiSystem::set_keyboard_navigation(bool on) {
    keyboard_navigation_ = on;
    if (!on) clear_focus();
}

void UiSystem::drop_lost_focus(const std::vector<Element>& elements) {
    Button* b = focused_.get();
    // A destroyed button reads nullptr: reset lets go of its lifetime too.
    if (!b || !still_focusable(*b, element_of(elements, b->object()))) focused_.reset();
}

void UiSystem::navigate(float real_dt) {
    const MoveDirection held =
        direction_of(input::get_axis_raw("UI Horizontal"), input::get_axis_raw("UI Vertical"));
    const MoveDirection move = repeat_.update(held, real_dt);
    const bool submit = input::get_button_down("Submit");
    if (!keyboard_navigation_ || blocked_by_overlay_ || (move == MoveDirection::None && !submit))
        return;

    const std::vector<Element>& elements = elements_.update(engine_);
    drop_lost_focus(elements);
    std::vector<Button*> buttons;
    std::vector<Rect> rects;
    int current = -1;
    for (const Element& e : elements) {
        Button* b = live(e.button);
        if (!b || !reachable(*b, e, elements)) continue;
        if (b == focused_.get()) current = static_cast<int>(buttons.size());
        buttons.push_back(b);
        rects.push_back(e.rect);
    }

    if (move != MoveDirection::None) {
        // A focus under a panel counts as none: start again inside what can be reached.
        const int next = current < 0 ? pick_first(rects)
                                     : pick_neighbour(rects[static_cast<std::size_t>(current)], rects, move);
        if (next >= 0) {
            current = next;
            set_focus(buttons[static_cast<std::size_t>(next)]);
        }
    }
    if (submit && current >= 0) buttons[static_cast<std::size_t>(current)]->click();
}

void UiSystem::draw_focus(ImDrawList& list, const std::vector<Element>& elements) const {
    const Button* b = focused_.get();
    if (!b) return;
    const Element* e = element_of(elements, b->object());
    if (!e || !reachable(*b, *e, elements)) return;
    const float pad = kFocusGap - kFocusThickness * 0.5f; // the line is centred on its path
    list.AddRect(ImVec2(e->rect.x - pad, e->rect.y - pad),
                 ImVec2(e->rect.x_max() + pad, e->rect.y_max() + pad), kFocusColor, 0.0f, 0,
                 kFocusThickness);
}

} // namespace ui
