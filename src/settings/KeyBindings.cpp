/*
 * Keeps the player's keys and controller buttons in the preferences and writes them into the live
 * bindings table. bound_key and bound_pad read a choice back and fall to the default when the
 * number is out of range; bind_key and bind_pad store a choice and then patch its row through
 * put_key and put_pad. apply_key_bindings replays the stored choices over the kit's rows, and the
 * reset sends the defaults down the same path as a player's change.
 */
#include "settings/KeyBindings.h"

#include <algorithm>
#include <array>
#include <iterator>

#include "platform/device/preferences.h"
#include "platform/input/bindings.h"
#include "platform/shooter/player_input.h"

namespace settings {

namespace {

using input::Key;
using input::PadButton;

// Two actions with opposite directions share an axis row: "Forward" sets the positive key of
// "Vertical" and "Backward" its negative key. An entry that names no controller button, such as
// "Grenade", starts with none.
constexpr KeyAction kActions[] = {
    {"Forward", "MOVE FORWARD", "Vertical", +1, Key::W},
    {"Backward", "MOVE BACK", "Vertical", -1, Key::S},
    {"Left", "MOVE LEFT", "Horizontal", -1, Key::A},
    {"Right", "MOVE RIGHT", "Horizontal", +1, Key::D},
    {"Jump", "JUMP", "Jump", 0, Key::Space, PadButton::A},
    {"Crouch", "CROUCH", "Crouch", 0, Key::C, PadButton::RightStick},
    {"Sprint", "SPRINT", "Sprint", 0, Key::LeftShift, PadButton::LeftStick},
    {"Reload", "RELOAD", "Reload", 0, Key::R, PadButton::B},
    {"Use", "USE / GET IN", "Use", 0, Key::E, PadButton::X},
    {"Grenade", "GRENADE", "Grenade", 0, Key::G},
    {"Camera", "CAMERA VIEW", "Camera", 0, Key::V, PadButton::Y},
    {"NextWeapon", "NEXT WEAPON", "Next Weapon", 0, Key::Tab, PadButton::RightShoulder},
};

// Indexed by the number of the PadButton, so the order must follow that enum. The assertion below
// catches a missing label but not two that are swapped.
constexpr std::string_view kPadLabels[] = {"A", "B", "X", "Y", "BACK", "GUIDE", "START", "L3", "R3", "LB", "RB",
                                           "D-UP", "D-DOWN", "D-LEFT", "D-RIGHT"};
static_assert(std::size(kPadLabels) == static_cast<std::size_t>(PadButton::Count));

// Puts `button` in place of the action's first controller button on its row (none: takes
// the row's controller buttons away).
void put_pad(const KeyAction& action, PadButton button) {
    if (action.direction != 0) return; // movement keeps the stick
    input::ButtonBinding& row = input::bindings().add_button(std::string(action.row));
    auto first = std::find_if(row.sources.begin(), row.sources.end(),
                              [](const input::ButtonSource& s) { return s.kind == input::ButtonSource::Kind::Pad; });
    // Choosing none removes all controller sources of the row, not just the first, so no second
    // button goes on triggering the action.
    if (button == PadButton::Count) {
        std::erase_if(row.sources, [](const input::ButtonSource& s) { return s.kind == input::ButtonSource::Kind::Pad; });
        return;
    }
    // A row emptied by an earlier choice of none has nothing to replace, so the button is added as
    // a new source.
    if (first != row.sources.end()) first->pad = button;
    else row.sources.push_back(input::ButtonSource::of_pad(button));
}

// Puts `key` in place of the action's first key on its row.
void put_key(const KeyAction& action, Key key) {
    input::Bindings& table = input::bindings();
    if (action.direction == 0) {
        input::ButtonBinding& row = table.add_button(std::string(action.row));
        for (input::ButtonSource& source : row.sources)
            if (source.kind == input::ButtonSource::Kind::Key) {
                source.key = key;
                return;
            }
        row.sources.insert(row.sources.begin(), input::ButtonSource::of_key(key));
        return;
    }
    // Only the side named by the direction changes, so rebinding "Left" keeps the key of "Right"
    // in the same source. An axis row without a key source is left as it is.
    input::AxisBinding& row = table.add_axis(std::string(action.row));
    for (input::AxisSource& source : row.sources)
        if (source.kind == input::AxisSource::Kind::Keys) {
            (action.direction > 0 ? source.positive : source.negative) = key;
            return;
        }
}

} // namespace

std::span<const KeyAction> key_actions() { return kActions; }

const KeyAction* find_key_action(std::string_view name) {
    for (const KeyAction& a : kActions)
        if (a.name == name) return &a;
    return nullptr;
}

namespace {

// The store's keys, made once: the key list reads them every frame it is shown.
const std::string& preference_of(const KeyAction& action, bool pad) {
    static const auto table = [] {
        std::array<std::array<std::string, 2>, std::size(kActions)> out;
        for (std::size_t i = 0; i < std::size(kActions); ++i) {
            out[i][0] = "Settings.Key." + std::string(kActions[i].name);
            out[i][1] = "Settings.Pad." + std::string(kActions[i].name);
        }
        return out;
    }();
    return table[static_cast<std::size_t>(&action - kActions)][pad ? 1 : 0];
}

} // namespace

const std::string& key_preference(const KeyAction& action) { return preference_of(action, false); }

// A stored number counts only strictly between Key::None and kKeyCount; anything else, Key::None
// included, gives the default key.
Key bound_key(const KeyAction& action) {
    const int stored = device::preferences().get_int(key_preference(action), static_cast<int>(action.default_key));
    if (stored <= static_cast<int>(Key::None) || stored >= input::kKeyCount) return action.default_key;
    return static_cast<Key>(stored);
}

// Conflicts are not checked here, so two actions can end up on one key; key_conflict finds them
// afterwards.
void bind_key(const KeyAction& action, Key key) {
    device::preferences().set_int(key_preference(action), static_cast<int>(key));
    put_key(action, key);
}

// Compares the keys in force, defaults included. With "Reload" moved to E and "Use" still at its
// default E, each of the two reports the other.
const KeyAction* key_conflict(const KeyAction& action) {
    const Key key = bound_key(action);
    for (const KeyAction& other : kActions)
        if (&other != &action && bound_key(other) == key) return &other;
    return nullptr;
}

const std::string& pad_preference(const KeyAction& action) { return preference_of(action, true); }

PadButton bound_pad(const KeyAction& action) {
    if (action.direction != 0) return PadButton::Count;
    const int stored = device::preferences().get_int(pad_preference(action), static_cast<int>(action.default_pad));
    // Count itself passes this test, unlike the upper limit in bound_key, because it is the stored
    // form of "no button" and must not turn back into the default.
    if (stored < 0 || stored > static_cast<int>(PadButton::Count)) return action.default_pad;
    return static_cast<PadButton>(stored);
}

void bind_pad(const KeyAction& action, PadButton button) {
    if (action.direction != 0) return;
    device::preferences().set_int(pad_preference(action), static_cast<int>(button));
    put_pad(action, button);
}

const KeyAction* pad_conflict(const KeyAction& action) {
    const PadButton button = bound_pad(action);
    // Actions without a button do not clash with each other; otherwise "Grenade" and the movement
    // actions would report a conflict by default.
    if (button == PadButton::Count) return nullptr;
    for (const KeyAction& other : kActions)
        if (&other != &action && bound_pad(other) == button) return &other;
    return nullptr;
}

std::string_view pad_button_label(PadButton button) {
    return button == PadButton::Count ? "-" : kPadLabels[static_cast<std::size_t>(button)];
}

void apply_key_bindings() {
    // The kit's rows first, so that adding them later cannot append the default keys again.
    shooter::PlayerInput::add_bindings();
    // Both calls replace what is there, so running this again gives the same rows. For the
    // movement actions put_pad returns at once.
    for (const KeyAction& a : kActions) {
        put_key(a, bound_key(a));
        put_pad(a, bound_pad(a));
    }
}

// Writes the defaults into the store as explicit choices rather than deleting the entries.
void reset_key_bindings() {
    for (const KeyAction& a : kActions) {
        bind_key(a, a.default_key);
        bind_pad(a, a.default_pad);
    }
}

} // namespace settings
