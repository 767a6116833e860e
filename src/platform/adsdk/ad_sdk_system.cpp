#include <algorithm>
#include <cstdio>

#include "platform/adsdk/sdk_state.h"
#include "platform/input/input.h"
#include "platform/ui/gui.h"
#include "platform/ui/ui_system.h"

namespace adsdk {

namespace {

const char* consent_text(bool personalised) { return personalised ? "Personalised ad" : "Non-personalised ad"; }

gui::Style test_ad_style() {
    gui::Style s = gui::box_style();
    s.background = engine::Color(0.93f, 0.93f, 0.85f, 1.0f);
    s.text_color = engine::Color(0.15f, 0.15f, 0.15f, 1.0f);
    s.alignment = gui::TextAlignment::MiddleCenter;
    s.font_size = 12.0f;
    s.padding = 2.0f;
    return s;
}

// Banners under the overlay: a labelled test ad at their real rect; a tap opens the landing page.
void draw_banners(bool overlay_up) {
    // Drawn every frame: the list and the label keep their storage between frames.
    static std::vector<VisibleBanner> banners;
    static std::string text;
    visible_banners(banners);
    // Banners are placed in screen pixels, the GUI draws from the safe area's corner.
    const gui::Rect screen = gui::whole_screen();
    for (const VisibleBanner& b : banners) {
        gui::Rect r{static_cast<float>(b.rect.x) + screen.x, static_cast<float>(b.rect.y) + screen.y,
                    static_cast<float>(b.rect.width), static_cast<float>(b.rect.height)};
        text.assign("Test Ad ");
        text += std::to_string(b.rect.width);
        text += 'x';
        text += std::to_string(b.rect.height);
        text += " - ";
        text += consent_text(b.personalised);
        gui::box(r, text, test_ad_style());
        gui::Style invisible = gui::label_style();
        if (!overlay_up && gui::button(r, "", invisible)) click_banner(b.ad_unit_id);
    }
}

void draw_overlay() {
    std::optional<OverlayInfo> info = overlay();
    if (!info) return;
    float w = static_cast<float>(gui::screen_width());
    float h = static_cast<float>(gui::screen_height());
    gui::Style panel = gui::box_style();
    panel.background = engine::Color(0.05f, 0.05f, 0.08f, 1.0f);
    panel.font_size = 28.0f;
    panel.alignment = gui::TextAlignment::MiddleCenter;
    const char* title = info->landing_page                  ? "Test Ad Landing Page"
                        : info->kind == AdKind::rewarded     ? "Test Rewarded Video"
                                                             : "Test Interstitial Ad";
    // The backdrop hides the game under the notch too; what is read and pressed stays in
    // the safe area.
    gui::box(gui::whole_screen(), "", panel);
    panel.background = panel.hover_background = panel.pressed_background = engine::Color::clear();
    gui::box({0, 0, w, h}, title, panel);

    gui::Style line = gui::label_style();
    line.alignment = gui::TextAlignment::MiddleCenter;
    line.font_size = 20.0f;
    gui::label({0, h * 0.6f, w, 30}, consent_text(info->personalised), line);
    gui::label({0, h * 0.6f + 34, w, 30}, "Ad unit: " + info->ad_unit_id, line);
    if (info->kind == AdKind::rewarded && !info->landing_page) {
        std::string status;
        if (info->rewarded) {
            status = "Reward earned: " + std::to_string(config().reward_amount) + " " + config().reward_type;
        } else {
            int left = static_cast<int>(std::max(0.0f, info->countdown - info->elapsed) + 0.999f);
            status = "Reward in " + std::to_string(left) + " s (closing now earns nothing)";
        }
        gui::label({0, h * 0.6f + 68, w, 30}, status, line);
    }
    float size = std::max(48.0f, std::min(w, h) * 0.08f);
    gui::Style close = gui::button_style();
    close.font_size = size * 0.5f;
    close.background = engine::Color(0.3f, 0.3f, 0.3f, 1.0f);
    close.hover_background = engine::Color(0.5f, 0.5f, 0.5f, 1.0f);
    if (gui::button({w - size - 12, 12, size, size}, "X", close)) close_overlay();
}

void draw_pass() {
    // Read before the banners are drawn; draw_overlay() asks again for itself, so it sees a change
    // made by a banner tap in this pass.
    bool up = overlay().has_value();
    draw_banners(up);
    draw_overlay();
}

} // namespace

AdSdkSystem::AdSdkSystem(engine::Engine& engine) : engine_(engine) {}

AdSdkSystem::~AdSdkSystem() {
    // The stored pointer is compared with the current system before it is used, so a system that
    // has since been replaced is not called.
    if (hooked_ && hooked_ == ui::UiSystem::current()) hooked_->set_overlay_pass(nullptr);
}

void AdSdkSystem::begin_frame() {
    // Hooks whichever UI system is current; a later one replaces an earlier one.
    if (ui::UiSystem* ui = ui::UiSystem::current(); ui != hooked_) {
        hooked_ = ui;
        if (ui) {
            ui->set_overlay_pass(draw_pass);
            // An ad may already be up when a new UI system takes over, so it is given the present
            // state at once.
            ui->set_blocked_by_overlay(overlay().has_value());
        }
    }
    // The back key closes the ad, and only the ad: the screen underneath must not see it.
    if (overlay() && input::get_key_down(input::Key::Back)) {
        close_overlay();
        input::consume_key_down(input::Key::Back);
    }
    // Unscaled time keeps the countdown independent of the game's time scale.
    advance_overlay(engine_.time().unscaled_delta_time());
    // Must come before the drain: it waits until answers due by now are queued, so they are
    // delivered in this frame and not the next.
    if (following_run_clock()) advance_run_clock(engine_.time().real_time());
    drain_events();
}

} // namespace adsdk
