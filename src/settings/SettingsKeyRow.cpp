#include "settings/SettingsKeyRow.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "settings/KeyBindings.h"

namespace settings {

namespace {
SettingsKeyRow* g_listening = nullptr;
constexpr engine::Color kNormal{1, 1, 1, 1};
constexpr engine::Color kConflict{1.0f, 0.35f, 0.3f, 1};
constexpr engine::Color kWaiting{0.95f, 0.7f, 0.2f, 1};
} // namespace

SettingsKeyRow* SettingsKeyRow::listening() { return g_listening; }

void SettingsKeyRow::on_enabled() {
    shown_ = -1;
    Show();
}

void SettingsKeyRow::on_disabled() { StopListening(); }

void SettingsKeyRow::Listen() {
    // Return or Space both binds and, as the menus' submit key, clicks this row again in the
    // same frame: that click must not start listening over the key just taken.
    if (bound_frame_ == engine::time().frame_count()) return;
    if (g_listening && g_listening != this) g_listening->StopListening();
    listening_ = true;
    g_listening = this;
    if (ui::Text* text = value.get()) {
        text->text = "PRESS A KEY";
        text->color = kWaiting;
    }
}

bool SettingsKeyRow::StopListening() {
    if (!listening_) return false;
    listening_ = false;
    if (g_listening == this) g_listening = nullptr;
    shown_ = -1;
    Show();
    return true;
}

void SettingsKeyRow::on_frame() {
    const KeyAction* a = find_key_action(action);
    if (listening_ && a) {
        for (int k = static_cast<int>(input::Key::None) + 1; k < input::kKeyCount; ++k) {
            const auto key = static_cast<input::Key>(k);
            if (key == input::Key::Back || !input::get_key_down(key)) continue;
            bind_key(*a, key);
            bound_frame_ = engine::time().frame_count();
            StopListening();
            break;
        }
        return;
    }
    Show();
}

void SettingsKeyRow::Show() {
    const KeyAction* a = find_key_action(action);
    ui::Text* text = value.get();
    if (!a || !text || listening_) return;
    const int key = static_cast<int>(bound_key(*a));
    const KeyAction* other = key_conflict(*a);
    const int conflict = other ? static_cast<int>(other - key_actions().data()) : -1;
    if (key == shown_ && conflict == shown_conflict_) return;
    shown_ = key;
    shown_conflict_ = conflict;
    text->text = std::string(input::key_name(bound_key(*a)));
    if (other) text->text += " (ALSO " + std::string(other->label) + ")";
    text->color = other ? kConflict : kNormal;
}

IRONCONVOY_COMPONENT(SettingsKeyRow) {
    type.field("action", &SettingsKeyRow::action)
        .field("value", &SettingsKeyRow::value)
        .method("Listen", &SettingsKeyRow::Listen);
}

} // namespace settings
