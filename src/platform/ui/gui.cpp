/*
 * Draws immediate-mode boxes, labels and buttons into the UI system's draw list and tells a
 * button's caller whether it was clicked. Callers give rects relative to the safe area; draw()
 * shifts them to screen pixels, and button() also shifts a copy of its own for hit testing. The
 * pointer and the tint live in the current UiSystem, so the calls of a pass share them and their
 * order matters.
 */
#include "platform/ui/gui.h"

#include <imgui.h>

#include "platform/ui/painter.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"

namespace gui {

using engine::Color;

namespace {

ui::UiSystem* pass() {
    ui::UiSystem* s = ui::UiSystem::current();
    return s && s->in_gui_pass() ? s : nullptr;
}

Color tinted(Color c) {
    Color t = color();
    return {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
}

enum class Look { Normal, Hover, Pressed };

// From the GUI's coordinates (the safe area's) to the screen's.
Rect on_screen(const Rect& rect) {
    // With a safe area that starts at 40, 0, a rect at x 10 lands at x 50 on the screen.
    const Rect safe = ui::safe_area_down();
    return {rect.x + safe.x, rect.y + safe.y, rect.width, rect.height};
}

void draw(ui::UiSystem& s, const Rect& gui_rect, std::string_view text, const Style& style, Look look) {
    const Rect rect = on_screen(gui_rect);
    ImDrawList& list = *s.gui_draw_list();
    Color bg = look == Look::Hover     ? style.hover_background
               : look == Look::Pressed ? style.pressed_background
                                       : style.background;
    Color fg = look == Look::Hover     ? style.hover_text_color
               : look == Look::Pressed ? style.pressed_text_color
                                       : style.text_color;
    bg = tinted(bg);
    // A clear background, as in label_style, or a tint with zero alpha adds no rectangle; the text
    // below is still handled.
    if (bg.a > 0 && rect.width > 0 && rect.height > 0)
        list.AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x_max(), rect.y_max()),
                           ui::to_im_color(bg), 6.0f);
    if (text.empty()) return;
    ui::TextLook text_look;
    text_look.pixel_size = ui::scaled_text_size(style.font_size);
    text_look.bold = style.bold;
    text_look.wrap = style.wrap;
    text_look.alignment = style.alignment;
    text_look.color = ui::to_im_color(tinted(fg));
    float p = style.padding;
    Rect inner{rect.x + p, rect.y + p, rect.width - 2 * p, rect.height - 2 * p};
    ui::draw_text(list, inner, text, text_look);
}

} // namespace

Style box_style() {
    Style s;
    s.background = {0.1f, 0.1f, 0.1f, 0.8f};
    // box() draws only the normal look, so these two matter when the style is given to button().
    s.hover_background = s.pressed_background = s.background;
    s.alignment = TextAlignment::UpperCenter;
    return s;
}

Style button_style() {
    Style s;
    s.background = {0.25f, 0.25f, 0.25f, 0.9f};
    s.hover_background = {0.35f, 0.35f, 0.35f, 0.95f};
    s.pressed_background = {0.15f, 0.15f, 0.15f, 0.95f};
    s.alignment = TextAlignment::MiddleCenter;
    return s;
}

Style label_style() { return Style{}; }

void box(const Rect& rect, std::string_view text, const Style& style) {
    if (ui::UiSystem* s = pass()) draw(*s, rect, text, style, Look::Normal);
}

void label(const Rect& rect, std::string_view text, const Style& style) {
    if (ui::UiSystem* s = pass()) draw(*s, rect, text, style, Look::Normal);
}

bool button(const Rect& gui_rect, std::string_view text, const Style& style) {
    ui::UiSystem* s = pass();
    if (!s) return false;
    const Rect rect = on_screen(gui_rect); // the pointer is in screen pixels
    ui::GuiPointer& p = s->gui_pointer();
    bool over = rect.contains(p.position);
    // Both ends of the click must lie in this rect, so dragging onto or off it does not count.
    // Where buttons overlap, the first one called takes the release.
    bool clicked = p.released && !p.release_taken && rect.contains(p.release_position) &&
                   rect.contains(p.press_position);
    if (clicked) p.release_taken = true;
    Look look = Look::Normal;
    // A press that began elsewhere and was dragged in shows the hover look.
    if (over && p.down && rect.contains(p.press_position)) look = Look::Pressed;
    else if (over) look = Look::Hover;
    // This passes gui_rect because draw() adds the safe-area offset itself; rect would get it
    // twice.
    draw(*s, gui_rect, text, style, look);
    return clicked;
}

void set_color(Color tint) {
    if (ui::UiSystem* s = ui::UiSystem::current()) s->gui_tint() = tint;
}

Color color() {
    ui::UiSystem* s = ui::UiSystem::current();
    return s ? s->gui_tint() : Color::white();
}

int screen_width() { return static_cast<int>(ui::safe_area_down().width); }
int screen_height() { return static_cast<int>(ui::safe_area_down().height); }

Rect whole_screen() {
    const Rect safe = ui::safe_area_down();
    const engine::Vec2 screen = ui::screen_pixels();
    // The negative origin cancels the offset on_screen() adds, so the rect starts at the screen's
    // 0, 0.
    return {-safe.x, -safe.y, screen.x, screen.y};
}

} // namespace gui
