#pragma once
// Keyboard keys by our own codes, and their names ("C", "Escape", "LeftShift", "F1", ...).
//
// The device back key is Escape: a phone's back button arrives as Escape, so code that
// reads Key::Back works the same on desktop and on a phone.

#include <optional>
#include <string_view>

namespace input {

enum class Key {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Tab, Return, Backspace, Escape,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Count,
    Back = Escape,
};

inline constexpr int kKeyCount = static_cast<int>(Key::Count);

// Case-insensitive. Letters "A".."Z", digits "0".."9" (or "Alpha0"), "UpArrow" (or "Up"),
// "Space", "LeftShift" (or "Shift"), "Return" (or "Enter"), "Escape", "Back", "F1".."F12"...
// Empty for a name we do not know.
std::optional<Key> key_from_name(std::string_view name);
// The main name of a key ("Escape" for Key::Back); "None" for Key::None.
std::string_view key_name(Key key);

} // namespace input
