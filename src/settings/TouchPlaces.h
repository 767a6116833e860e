#pragma once
// The player's own places for the on-foot touch buttons, from the touch layout editor:
// stored as "Settings.Touch.<button>.X", ".Y" and ".Size" in reference pixels of 1280 x 720,
// which the touch layer maps onto the safe area of any screen, so a layout made on one
// screen fits every other (2400 x 1080, 1280 x 720, 4:3).

#include <string_view>

#include "platform/shooter/touch_layout.h"

namespace settings {

inline constexpr float kTouchReferenceWidth = 1280.0f;
inline constexpr float kTouchReferenceHeight = 720.0f;
inline constexpr float kTouchMinSize = 60.0f;
inline constexpr float kTouchMaxSize = 220.0f;

// A place held inside the reference screen and the size limits.
shooter::TouchPlace held_inside(shooter::TouchPlace place);

// Stores a button's place (by index into the layout's places) and applies it.
void store_touch_place(int index, shooter::TouchPlace place);
// The stored places into the layouts' table and onto every live layout.
void apply_touch_places();
void reset_touch_places();

} // namespace settings
