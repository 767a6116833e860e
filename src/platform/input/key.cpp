/*
 * Translates between key codes and their names in both directions. Letters, digits and function
 * keys are computed from their position in the enum, while the remaining names come from one table
 * that both directions share. Parsing accepts aliases, but each key gives back a single main name.
 */
#include "platform/input/key.h"

#include <array>
#include <cctype>
#include <string>

namespace input {
namespace {

struct NamedKey {
    std::string_view name;
    Key key;
};

// Main names first: key_name() returns the first entry of a key.
constexpr NamedKey kExtraNames[] = {
    {"UpArrow", Key::UpArrow},       {"DownArrow", Key::DownArrow},
    {"LeftArrow", Key::LeftArrow},   {"RightArrow", Key::RightArrow},
    {"Space", Key::Space},           {"LeftShift", Key::LeftShift},
    {"RightShift", Key::RightShift}, {"LeftControl", Key::LeftControl},
    {"RightControl", Key::RightControl}, {"LeftAlt", Key::LeftAlt},
    {"RightAlt", Key::RightAlt},     {"Tab", Key::Tab},
    {"Return", Key::Return},         {"Backspace", Key::Backspace},
    {"Escape", Key::Escape},
    // Aliases.
    {"Up", Key::UpArrow},            {"Down", Key::DownArrow},
    {"Left", Key::LeftArrow},        {"Right", Key::RightArrow},
    {"Shift", Key::LeftShift},       {"Control", Key::LeftControl},
    {"Ctrl", Key::LeftControl},      {"Alt", Key::LeftAlt},
    {"Enter", Key::Return},          {"Esc", Key::Escape},
    {"Back", Key::Back},
};

// The casts to unsigned char matter: std::tolower is undefined for negative values, which a plain
// char may hold for bytes outside ASCII.
bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// Relies on A to Z, Alpha0 to Alpha9 and F1 to F12 standing in unbroken order in Key.
Key offset(Key first, int n) { return static_cast<Key>(static_cast<int>(first) + n); }

} // namespace

std::optional<Key> key_from_name(std::string_view name) {
    if (name.size() == 1) {
        unsigned char c = static_cast<unsigned char>(name[0]);
        if (std::isalpha(c)) return offset(Key::A, std::toupper(c) - 'A');
        if (std::isdigit(c)) return offset(Key::Alpha0, c - '0');
    }
    if (name.size() == 6 && same_ignoring_case(name.substr(0, 5), "Alpha") &&
        std::isdigit(static_cast<unsigned char>(name[5])))
        return offset(Key::Alpha0, name[5] - '0');
    // "F12" leaves the digits "12" and gives F1 plus 11. "F0" and "F13" fail the range check and
    // fall through to the table, which has no such name. A lone "F" was already taken as the
    // letter above.
    if ((name.size() == 2 || name.size() == 3) && (name[0] == 'F' || name[0] == 'f')) {
        std::string digits(name.substr(1));
        if (std::isdigit(static_cast<unsigned char>(digits[0])) &&
            (digits.size() == 1 || std::isdigit(static_cast<unsigned char>(digits[1])))) {
            int n = std::stoi(digits);
            if (n >= 1 && n <= 12) return offset(Key::F1, n - 1);
        }
    }
    for (const NamedKey& k : kExtraNames)
        if (same_ignoring_case(k.name, name)) return k.key;
    return std::nullopt;
}

std::string_view key_name(Key key) {
    // Built once, on the first call, and kept until the program ends, so the returned views stay
    // valid. Only empty slots are filled from the table: "Escape" takes its slot first, and "Esc"
    // and "Back", which share the code, leave it alone.
    static const std::array<std::string, kKeyCount> names = [] {
        std::array<std::string, kKeyCount> out;
        out[0] = "None";
        for (int i = 0; i < 26; ++i) out[static_cast<int>(Key::A) + i] = std::string(1, char('A' + i));
        for (int i = 0; i < 10; ++i)
            out[static_cast<int>(Key::Alpha0) + i] = "Alpha" + std::to_string(i);
        for (int i = 0; i < 12; ++i) out[static_cast<int>(Key::F1) + i] = "F" + std::to_string(i + 1);
        for (const NamedKey& k : kExtraNames)
            if (out[static_cast<int>(k.key)].empty()) out[static_cast<int>(k.key)] = k.name;
        return out;
    }();
    int i = static_cast<int>(key);
    return i >= 0 && i < kKeyCount ? std::string_view(names[i]) : std::string_view("None");
}

} // namespace input
