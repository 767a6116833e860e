/*
 * Checks the lookup between text and Key in both directions: names and aliases, whatever case the
 * table writes them in, resolve to the expected key, near misses resolve to nothing, and the name
 * reported for a key resolves back to that key.
 */
#include <gtest/gtest.h>

#include "platform/input/key.h"

namespace {

using input::Key;

TEST(KeyNames, NamesAndAliasesFindTheirKeys) {
    struct Case {
        const char* name;
        Key key;
    };
    const Case cases[] = {
        {"C", Key::C},           {"h", Key::H},           {"Escape", Key::Escape},
        {"Back", Key::Escape},   {"esc", Key::Escape},    {"7", Key::Alpha7},
        {"Alpha0", Key::Alpha0}, {"UpArrow", Key::UpArrow}, {"left", Key::LeftArrow},
        {"Space", Key::Space},   {"Shift", Key::LeftShift}, {"RightShift", Key::RightShift},
        {"Tab", Key::Tab},       {"Return", Key::Return}, {"Enter", Key::Return},
        {"F1", Key::F1},         {"f12", Key::F12},
    };
    for (const Case& c : cases) {
        std::optional<Key> k = input::key_from_name(c.name);
        // Must be fatal: the next line dereferences the optional.
        ASSERT_TRUE(k) << c.name;
        EXPECT_EQ(*k, c.key) << c.name;
    }
}

TEST(KeyNames, UnknownNamesFindNothing) {
    for (const char* name : {"", "F0", "F13", "F1x", "Alpha", "Alpha10", "CC", "Escap", "None"})
        EXPECT_FALSE(input::key_from_name(name)) << name;
}

TEST(KeyNames, EveryKeyNameReadsBackAsItsKey) {
    // The cast relies on the values 1 to kKeyCount - 1 being keys whose reported name can be
    // looked up again.
    for (int i = 1; i < input::kKeyCount; ++i) {
        auto key = static_cast<Key>(i);
        std::optional<Key> back = input::key_from_name(input::key_name(key));
        ASSERT_TRUE(back) << input::key_name(key);
        EXPECT_EQ(*back, key);
    }
    // Back reports Escape's name, in line with the first test, where the text "Back" finds Escape.
    EXPECT_EQ(input::key_name(Key::Back), "Escape");
}

} // namespace
