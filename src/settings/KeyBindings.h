#pragma once
// The keys and controller buttons a player can change, on the one bindings table: each
// action is the keyboard key of a button row ("Jump") or one direction of an axis row
// ("Vertical" forward), and for button rows a controller button too. The chosen key
// replaces the action's first key on that row, the chosen controller button its first
// controller button; other sources stay. Stored as "Settings.Key.<action>" and
// "Settings.Pad.<action>" holding the key's or button's number.

#include <span>
#include <string>
#include <string_view>

#include "platform/input/bindings.h"
#include "platform/input/key.h"

namespace settings {

struct KeyAction {
    std::string_view name;  // what the screen and the key of the store call it
    std::string_view label; // "MOVE FORWARD"
    std::string_view row;   // the bindings row
    int direction;          // 0: a button row; +1 / -1: the positive / negative key of an axis
    input::Key default_key;
    input::PadButton default_pad = input::PadButton::Count; // Count: none (the movement rows: the stick)
};

std::span<const KeyAction> key_actions();
const KeyAction* find_key_action(std::string_view name);
// The store's keys: "Settings.Key.Jump", "Settings.Pad.Jump" (an action of key_actions()).
const std::string& key_preference(const KeyAction& action);

input::Key bound_key(const KeyAction& action);
// Stores and applies at once.
void bind_key(const KeyAction& action, input::Key key);
// The first other action on the same key, nullptr when none: what the screen shows as a
// conflict (both keep the key until the player changes one).
const KeyAction* key_conflict(const KeyAction& action);

// The controller button, PadButton::Count for none; movement actions take none.
input::PadButton bound_pad(const KeyAction& action);
void bind_pad(const KeyAction& action, input::PadButton button);
const KeyAction* pad_conflict(const KeyAction& action);
std::string_view pad_button_label(input::PadButton button); // "A", "RB", "D-UP"; "-" for none
const std::string& pad_preference(const KeyAction& action);

void apply_key_bindings();
void reset_key_bindings();

} // namespace settings
