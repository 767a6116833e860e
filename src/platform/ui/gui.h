#pragma once
// The immediate-mode GUI for components' on_gui: call these every pass to draw boxes,
// labels and buttons in pixels, y down from the top-left of the screen's safe area (the
// part no notch, rounded corner or system bar covers: device::Screen's insets), which is
// the GUI's whole screen. Outside the pass (or without a UI system) they draw nothing and
// buttons read false.

#include <string_view>

#include "platform/engine/math.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_alignment.h"

namespace gui {

using ui::Rect;
using ui::TextAlignment;

struct Style {
    engine::Color text_color = engine::Color::white();         // normal
    engine::Color hover_text_color = engine::Color::white();   // pointer over it
    engine::Color pressed_text_color = engine::Color::white(); // held down on it
    engine::Color background = engine::Color::clear();
    engine::Color hover_background = engine::Color::clear();
    engine::Color pressed_background = engine::Color::clear();
    float font_size = 14.0f; // pixels
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;
    bool bold = false;
    float padding = 4.0f; // between the rect's edge and its text
};

// Dark translucent panel, text centred at the top.
Style box_style();
// Darker panel that lights up under the pointer, text in the middle.
Style button_style();
// Text only.
Style label_style();

void box(const Rect& rect, std::string_view text, const Style& style = box_style());
void label(const Rect& rect, std::string_view text, const Style& style = label_style());
// True in the pass after a press and a release both inside `rect` (one button per click).
bool button(const Rect& rect, std::string_view text, const Style& style = button_style());

// Multiplies every colour drawn after it in this pass (reset to white at each pass).
void set_color(engine::Color tint);
engine::Color color();

int screen_width();  // pixels: the safe area's
int screen_height(); // pixels: the safe area's
// The whole screen in the GUI's coordinates (it starts left of and above 0, 0 by the
// insets), for a backdrop that must cover what the notch leaves visible too.
Rect whole_screen();

} // namespace gui
