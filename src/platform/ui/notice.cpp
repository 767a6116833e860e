#include "platform/ui/notice.h"

#include <algorithm>

#include "platform/engine/log.h"
#include "platform/ui/gui.h"

namespace ui {
namespace {

struct Notice {
    std::string text;
    float remaining = 0.0f;
};

std::optional<Notice>& notice() {
    static std::optional<Notice> n;
    return n;
}

} // namespace

void show_notice(std::string text, float seconds) {
    engine::log_info("Notice: " + text);
    notice() = Notice{std::move(text), seconds};
}

std::optional<std::string> current_notice() {
    if (!notice()) return std::nullopt;
    return notice()->text;
}

void clear_notice() { notice().reset(); }

void draw_notice(float real_dt) {
    std::optional<Notice>& n = notice();
    if (!n) return;
    // A strip across the middle, clear of the corner buttons, the top banner and the
    // loading screens' caption and bar, sized to the screen's height so it reads the same
    // on a phone and a tablet.
    const float w = static_cast<float>(gui::screen_width());
    const float h = static_cast<float>(gui::screen_height());
    const float strip_w = std::min(w * 0.8f, h * 1.4f);
    const float strip_h = h * 0.09f;
    gui::Style style = gui::box_style();
    style.background = {0.08f, 0.09f, 0.07f, 0.92f};
    style.hover_background = style.pressed_background = style.background;
    style.text_color = {1.0f, 0.78f, 0.3f, 1.0f};
    style.alignment = TextAlignment::MiddleCenter;
    style.font_size = strip_h * 0.34f;
    style.padding = strip_h * 0.15f;
    gui::box({(w - strip_w) / 2, h * 0.46f, strip_w, strip_h}, n->text, style);
    n->remaining -= real_dt;
    if (n->remaining <= 0.0f) n.reset();
}

} // namespace ui
