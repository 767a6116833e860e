#pragma once
// Where the touch driving layout's buttons sit (steering, pedals, hand brake, camera, exit)
// and where a vehicle's GET IN button shows on foot. The driving buttons are scene objects
// of each vehicle scene, found by name; their places come from one table here, the player's
// own (from the settings' touch layout editor) or the defaults, and are put on the buttons
// and their labels each time the driving layout starts (a vehicle's driver is played).
// Places are reference pixels of 1280 x 720 over the safe area, like the on-foot kit's, so
// a layout made on one screen fits every other.

#include <array>

namespace engine {
class SceneObject;
}

struct DrivingTouchPlace {
    const char* name;  // the button's object name; its label is "<name>Label"
    const char* label; // as the editor shows it
    float x, y, width, height; // top-left corner and size
};

inline constexpr int kDrivingTouchButtons = 7;
using DrivingTouchPlaces = std::array<DrivingTouchPlace, kDrivingTouchButtons>;

const DrivingTouchPlaces& default_driving_touch_places();
// The places the driving layout uses: the defaults until the settings put the player's here.
DrivingTouchPlaces& driving_touch_places();

// Puts driving_touch_places() on every driving button of the current scenes (inactive ones
// too) and on their labels.
void apply_driving_touch_places();

// The GET IN button on foot: clear of every on-foot kit button at its default place.
inline constexpr DrivingTouchPlace kGetInTouchPlace{"GetIn", "GET IN", 790, 350, 170, 110};
// Puts kGetInTouchPlace on a vehicle's GET IN button and its "GetInLabel".
void place_get_in_button(engine::SceneObject& button);
