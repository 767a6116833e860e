#pragma once
// A row of the key list: the action, its key, and a conflict when another action has the
// same key (shown in red on both rows; the player decides which to change). A tap listens
// for the next key; the back key stops listening without a change.

#include <cstdint>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace ui {
class Text;
}

namespace settings {

class SettingsKeyRow : public engine::Component {
public:
    std::string action; // a name of KeyBindings.h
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
    bool listening_ = false;
    std::int64_t bound_frame_ = -1;
    int shown_ = -1;
    int shown_conflict_ = -2;
};

} // namespace settings
