#pragma once
// One button of the key list: an action's key, or with `pad` its controller button, in red
// while another action has the same one (the player decides which to change; the list's
// SettingsKeyConflicts line names them). A tap listens for the next key or controller
// button; the back key stops listening without a change.

#include <array>
#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/input/bindings.h"

namespace ui {
class Text;
}

namespace settings {

class SettingsKeyRow : public engine::Component {
public:
    std::string action; // a name of KeyBindings.h
    bool pad = false;   // the controller button rather than the key
    engine::Ref<ui::Text> value;

    void on_enabled() override;
    void on_disabled() override;
    void on_frame() override;
    void Listen();
    // Stops listening; false when the row was not listening.
    bool StopListening();

    // The row waiting for a key, if any (the screen's back key goes to it first).
    static SettingsKeyRow* listening();

private:
    void Show();
    void ListenForPad();
    bool listening_ = false;
    std::array<bool, static_cast<std::size_t>(input::PadButton::Count)> pad_held_{}; // last frame
    std::int64_t bound_frame_ = -1;
    int shown_ = -1;
    int shown_conflict_ = -2;
};

// The line under the key list that names every shared key and controller button.
class SettingsKeyConflicts : public engine::Component {
public:
    engine::Ref<ui::Text> text;
    void on_enabled() override;
    void on_frame() override;

private:
    std::array<int, 64> shown_{}; // the bindings the text was made for
    bool made_ = false;
};

} // namespace settings
