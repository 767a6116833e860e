#include "settings/KeyBindings.h"

#include "platform/device/preferences.h"
#include "platform/input/bindings.h"
#include "platform/shooter/player_input.h"

namespace settings {

namespace {

using input::Key;

constexpr KeyAction kActions[] = {
    {"Forward", "MOVE FORWARD", "Vertical", +1, Key::W},
    {"Backward", "MOVE BACK", "Vertical", -1, Key::S},
    {"Left", "MOVE LEFT", "Horizontal", -1, Key::A},
    {"Right", "MOVE RIGHT", "Horizontal", +1, Key::D},
    {"Jump", "JUMP", "Jump", 0, Key::Space},
    {"Crouch", "CROUCH", "Crouch", 0, Key::C},
    {"Sprint", "SPRINT", "Sprint", 0, Key::LeftShift},
    {"Reload", "RELOAD", "Reload", 0, Key::R},
    {"Use", "USE / GET IN", "Use", 0, Key::E},
    {"Grenade", "GRENADE", "Grenade", 0, Key::G},
    {"Camera", "CAMERA VIEW", "Camera", 0, Key::V},
    {"NextWeapon", "NEXT WEAPON", "Next Weapon", 0, Key::Tab},
};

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

std::string key_preference(const KeyAction& action) { return "Settings.Key." + std::string(action.name); }

Key bound_key(const KeyAction& action) {
    const int stored = device::preferences().get_int(key_preference(action), static_cast<int>(action.default_key));
    if (stored <= static_cast<int>(Key::None) || stored >= input::kKeyCount) return action.default_key;
    return static_cast<Key>(stored);
}

void bind_key(const KeyAction& action, Key key) {
    device::preferences().set_int(key_preference(action), static_cast<int>(key));
    put_key(action, key);
}

const KeyAction* key_conflict(const KeyAction& action) {
    const Key key = bound_key(action);
    for (const KeyAction& other : kActions)
        if (&other != &action && bound_key(other) == key) return &other;
    return nullptr;
}

void apply_key_bindings() {
    // The kit's rows first, so that adding them later cannot append the default keys again.
    shooter::PlayerInput::add_bindings();
    for (const KeyAction& a : kActions) put_key(a, bound_key(a));
}

void reset_key_bindings() {
    for (const KeyAction& a : kActions) bind_key(a, a.default_key);
}

} // namespace settings
