/*
 * Checks the table that ties axis and button names to the sources that drive them. Each test
 * builds its own copy of the defaults, so a row added in one does not reach the next. Axes and
 * buttons are looked up apart, and an unknown name finds nothing.
 */
#include <gtest/gtest.h>

#include "platform/input/bindings.h"

namespace {

using namespace input;

TEST(Bindings, TheDefaultTableNamesEveryAxisAndButton) {
    Bindings b = Bindings::defaults();
    for (const char* axis : {"Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel",
                             "Mouse Scroll Wheel"})
        EXPECT_TRUE(b.find_axis(axis)) << axis;
    for (const char* button : {"Jump", "Fire1", "Fire2", "Use", "Camera", "Pause"})
        EXPECT_TRUE(b.find_button(button)) << button;
    EXPECT_FALSE(b.find_axis("Throttle"));
    EXPECT_FALSE(b.find_button("Horizontal"));
}

TEST(Bindings, BothScrollWheelSpellingsAreOneRow) {
    Bindings b = Bindings::defaults();
    const AxisBinding* row = b.find_axis("Mouse ScrollWheel");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(b.find_axis("Mouse Scroll Wheel"), row);
}

TEST(Bindings, AddingToAKnownNameAppendsSourcesAndKeepsSettings) {
    Bindings b = Bindings::defaults();
    // Read before the call, because add_axis grows this same row; comparing with before + 1 holds
    // however many sources the default row has.
    size_t before = b.find_axis("Horizontal")->sources.size();
    b.add_axis("Horizontal", {AxisSource::keys(Key::J, Key::L)}).gravity = 5.0f;
    const AxisBinding* h = b.find_axis("Horizontal");
    ASSERT_EQ(h->sources.size(), before + 1);
    EXPECT_EQ(h->sources.back().positive, Key::L);
    EXPECT_EQ(h->gravity, 5.0f);

    b.add_button("Boost", {ButtonSource::of_key(Key::LeftShift)});
    // The first call made the row and this one appends to it.
    b.add_button("Boost", {ButtonSource::of_pad(PadButton::B)});
    ASSERT_TRUE(b.find_button("Boost"));
    EXPECT_EQ(b.find_button("Boost")->sources.size(), 2u);
}

} // namespace
