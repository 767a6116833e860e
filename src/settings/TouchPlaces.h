#pragma once
// The player's own places for the touch buttons, from the touch layout editor, on two
// pages: the on-foot kit's buttons, stored as "Settings.Touch.<button>.X", ".Y" and ".Size"
// (square), and the driving layout's, as "Settings.Touch.<button>.X", ".Y", ".W" and ".H".
// All are reference pixels of 1280 x 720, which the touch layer maps onto the safe area of
// any screen, so a layout made on one screen fits every other (2400 x 1080, 1280 x 720, 4:3).

#include "platform/engine/rect.h"
#include "platform/shooter/touch_layout.h"
#include "vehicles/DrivingTouchPlaces.h"

namespace settings {

inline constexpr float kTouchReferenceWidth = 1280.0f;
inline constexpr float kTouchReferenceHeight = 720.0f;
inline constexpr float kTouchMinSize = 60.0f;
inline constexpr float kTouchMaxSize = 220.0f;

enum class TouchPage { OnFoot, Driving };

// A place held inside the reference screen and the size limits.
shooter::TouchPlace held_inside(shooter::TouchPlace place);
DrivingTouchPlace held_inside(DrivingTouchPlace place);

// Stores a button's place (by index into its page's places) and applies it.
void store_touch_place(int index, shooter::TouchPlace place);
void store_driving_touch_place(int index, DrivingTouchPlace place);
// The stored places of both pages into the layouts' tables and onto every live layout.
void apply_touch_places();
// One page back to its defaults, or both.
void reset_touch_places(TouchPage page);
void reset_touch_places();

} // namespace settings
