/*
 * Rebinds one action's key or controller button from the next press, and shows the current binding
 * with its conflicts. Listen puts a row into a waiting state, on_frame polls the input until
 * something is pressed, and the binding is stored before StopListening redraws the row. The rows
 * share g_listening, which holds the one row waiting at a time. A second component compares all
 * bindings with those of the last frame and rewrites its line of conflicts when one has changed.
 */
#include "settings/SettingsKeyRow.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"
#include "settings/KeyBindings.h"

namespace settings {

namespace {
// Set by Listen and cleared by StopListening; null while no row waits.
SettingsKeyRow* g_listening = nullptr;
constexpr engine::Color kNormal{1, 1, 1, 1};
constexpr engine::Color kConflict{1.0f, 0.35f, 0.3f, 1};
constexpr engine::Color kWaiting{0.95f, 0.7f, 0.2f, 1};
} // namespace

SettingsKeyRow* SettingsKeyRow::listening() { return g_listening; }

void SettingsKeyRow::on_enabled() {
    // Forgets the binding last drawn, so Show writes the text even if nothing was rebound while
    // the row was hidden.
    shown_ = -1;
    Show();
}

// A hidden row gets no answer, so it must not stay the one that listening() returns.
void SettingsKeyRow::on_disabled() { StopListening(); }

void SettingsKeyRow::Listen() {
    // Return or Space both binds and, as the menus' submit key, clicks this row again in the
    // same frame: that click must not start listening over the key just taken.
    if (bound_frame_ == engine::time().frame_count()) return;
    // The row that waited before goes back to showing its binding, which keeps a single press from
    // binding two actions.
    if (g_listening && g_listening != this) g_listening->StopListening();
    listening_ = true;
    g_listening = this;
    // A controller button already down (the one that pressed this row) is not the answer.
    for (std::size_t b = 0; b < pad_held_.size(); ++b) pad_held_[b] = input::get_pad_button(static_cast<input::PadButton>(b));
    if (ui::Text* text = value.get()) {
        text->text = pad ? "PRESS..." : "PRESS A KEY";
        text->color = kWaiting;
    }
}

bool SettingsKeyRow::StopListening() {
    if (!listening_) return false;
    // Cleared before Show, which leaves the text alone while the row listens and would keep the
    // prompt on screen.
    listening_ = false;
    if (g_listening == this) g_listening = nullptr;
    shown_ = -1;
    Show();
    return true;
}

// Finds a fresh press by comparing each button with its state a frame ago. A button held when
// Listen ran has to be let go and pressed again: held true, true, false, true binds on the fourth
// frame.
void SettingsKeyRow::ListenForPad() {
    const KeyAction* a = find_key_action(action);
    for (std::size_t b = 0; b < pad_held_.size(); ++b) {
        const bool held = input::get_pad_button(static_cast<input::PadButton>(b));
        const bool pressed = held && !pad_held_[b];
        pad_held_[b] = held;
        if (!pressed || !a) continue;
        bind_pad(*a, static_cast<input::PadButton>(b));
        // Remembered for Listen, which ignores a click that arrives in this same frame.
        bound_frame_ = engine::time().frame_count();
        StopListening();
        return;
    }
}

void SettingsKeyRow::on_frame() {
    const KeyAction* a = find_key_action(action);
    if (listening_ && pad) {
        ListenForPad();
        return;
    }
    if (listening_ && a) {
        // Starts after None, which stands for no key. The lowest-numbered key wins when two go
        // down in one frame.
        for (int k = static_cast<int>(input::Key::None) + 1; k < input::kKeyCount; ++k) {
            const auto key = static_cast<input::Key>(k);
            // Back is left out because it cancels listening through the screen and can't be bound
            // here.
            if (key == input::Key::Back || !input::get_key_down(key)) continue;
            bind_key(*a, key);
            bound_frame_ = engine::time().frame_count();
            StopListening();
            break;
        }
        return;
    }
    // Polled each frame, as a change to another row can create or clear a conflict on this one.
    Show();
}

void SettingsKeyRow::Show() {
    const KeyAction* a = find_key_action(action);
    ui::Text* text = value.get();
    if (!a || !text || listening_) return;
    const int bound = pad ? static_cast<int>(bound_pad(*a)) : static_cast<int>(bound_key(*a));
    const KeyAction* other = pad ? pad_conflict(*a) : key_conflict(*a);
    // The other action's index in the list, or -1 for no conflict. It is compared along with the
    // binding, so the colour changes even when this row's own key stays the same.
    const int conflict = other ? static_cast<int>(other - key_actions().data()) : -1;
    if (bound == shown_ && conflict == shown_conflict_) return;
    shown_ = bound;
    shown_conflict_ = conflict;
    text->text = pad ? std::string(pad_button_label(bound_pad(*a))) : std::string(input::key_name(bound_key(*a)));
    text->color = other ? kConflict : kNormal;
}

void SettingsKeyConflicts::on_enabled() { made_ = false; }

void SettingsKeyConflicts::on_frame() {
    ui::Text* line = text.get();
    if (!line) return;
    // Two slots per action, key then button, so 64 slots have room for 32 actions; the unused ones
    // stay 0 and compare equal.
    std::array<int, 64> now{};
    std::size_t n = 0;
    for (const KeyAction& a : key_actions()) {
        now[n++] = static_cast<int>(bound_key(a));
        now[n++] = static_cast<int>(bound_pad(a));
    }
    if (made_ && now == shown_) return;
    shown_ = now;
    made_ = true;
    line->text.clear();
    const auto actions = key_actions();
    for (std::size_t i = 0; i < actions.size(); ++i) {
        const KeyAction& a = actions[i];
        // Named once, at the first action of each shared key or button.
        const KeyAction* key_twin = key_conflict(a);
        // Both pointers lie in the one action list, so the larger is the later action. If actions
        // 2 and 5 share a key, it is written at 2 and skipped at 5, where the twin comes earlier.
        if (key_twin && key_twin > &a)
            line->text += (line->text.empty() ? "" : "   ") + std::string(input::key_name(bound_key(a))) + " is " +
                          std::string(a.label) + " and " + std::string(key_twin->label) + ".";
        const KeyAction* pad_twin = pad_conflict(a);
        if (pad_twin && pad_twin > &a)
            line->text += (line->text.empty() ? "" : "   ") + std::string(pad_button_label(bound_pad(a))) + " is " +
                          std::string(a.label) + " and " + std::string(pad_twin->label) + ".";
    }
}

IRONCONVOY_COMPONENT(SettingsKeyRow) {
    type.field("action", &SettingsKeyRow::action)
        .field("pad", &SettingsKeyRow::pad)
        .field("value", &SettingsKeyRow::value)
        .method("Listen", &SettingsKeyRow::Listen);
}

IRONCONVOY_COMPONENT(SettingsKeyConflicts) { type.field("text", &SettingsKeyConflicts::text); }

} // namespace settings
