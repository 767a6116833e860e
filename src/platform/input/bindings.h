#pragma once
// The one table that says which devices feed which named axis and button. Later features
// add their own rows (add_axis / add_button append sources to an existing name).
//
// Default bindings:
//   "Horizontal"         A/D, Left/Right arrows, controller left stick X
//   "Vertical"           S/W, Down/Up arrows, controller left stick Y (up positive)
//   "Mouse X", "Mouse Y" mouse motion (0.1 per pixel, Y up positive), controller right stick
//   "Mouse ScrollWheel"  mouse wheel (0.1 per notch); "Mouse Scroll Wheel" is the same axis
//   "Jump"               Space, controller A
//   "Fire1"              left mouse button, Left Control, controller right trigger
//   "Fire2"              right mouse button, Left Alt, controller left trigger
//   "Use"                E, controller X
//   "Camera"             V, controller Y (the rig on foot)
//   "VehicleCamera"      C, controller right shoulder (a vehicle's camera cycle)
//   "Pause"              Escape (also the device back key), P, controller Start
//   "UI Horizontal"      Left/Right arrows, controller D-pad left/right, left stick X
//   "UI Vertical"        Down/Up arrows, controller D-pad down/up, left stick Y (up positive)
//                        (both: stick dead zone 0.5, so a resting stick never moves the focus)
//   "Submit"             Return, Space, controller A (clicks the focused menu button)
//   "Cancel"             Escape, controller B (for screens that take a back press)
// The touch-input layer (TouchStick, TouchLookPad, TouchButton) and scripted input feed
// the same names without rows here.

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key.h"

namespace input {

// Controller sticks and triggers, in the game-controller order of the SDL back end.
enum class PadAxis { LeftX, LeftY, RightX, RightY, TriggerLeft, TriggerRight, Count };
// Controller buttons, in the same order as the back end's.
enum class PadButton {
    A, B, X, Y, Back, Guide, Start, LeftStick, RightStick, LeftShoulder, RightShoulder,
    DpadUp, DpadDown, DpadLeft, DpadRight, Count
};
enum class MouseAxis { X, Y, Wheel };

struct AxisSource {
    enum class Kind { Keys, Mouse, Pad, PadButtons };
    Kind kind = Kind::Keys;
    Key negative = Key::None; // Keys
    Key positive = Key::None; // Keys
    PadButton pad_negative = PadButton::DpadLeft;  // PadButtons: read like keys
    PadButton pad_positive = PadButton::DpadRight; // PadButtons
    MouseAxis mouse = MouseAxis::X;
    PadAxis pad = PadAxis::LeftX;
    float scale = 1.0f; // Mouse: per pixel or notch; Pad: per unit of deflection

    static AxisSource keys(Key negative, Key positive);
    static AxisSource mouse_axis(MouseAxis axis, float scale);
    static AxisSource pad_axis(PadAxis axis, float scale = 1.0f);
    static AxisSource pad_buttons(PadButton negative, PadButton positive);
};

struct AxisBinding {
    std::string name;
    std::vector<AxisSource> sources;
    // Keys move the value towards the raw one: `sensitivity` units per second while held,
    // `gravity` units per second back to 0 when released; `snap` jumps to 0 first when the
    // direction reverses.
    float gravity = 3.0f;
    float sensitivity = 3.0f;
    bool snap = true;
    float dead_zone = 0.19f; // controller sticks closer to centre read 0
};

struct ButtonSource {
    enum class Kind { Key, Mouse, Pad, PadTrigger };
    Kind kind = Kind::Key;
    Key key = Key::None;
    int mouse_button = 0; // 0 left, 1 right, 2 middle
    PadButton pad = PadButton::A;
    PadAxis trigger = PadAxis::TriggerRight; // held beyond half-way

    static ButtonSource of_key(Key key);
    static ButtonSource of_mouse(int button);
    static ButtonSource of_pad(PadButton button);
    static ButtonSource of_trigger(PadAxis trigger);
};

struct ButtonBinding {
    std::string name;
    std::vector<ButtonSource> sources;
};

class Bindings {
public:
    const std::vector<AxisBinding>& axes() const { return axes_; }
    const std::vector<ButtonBinding>& buttons() const { return buttons_; }
    // nullptr for an unknown name. Axis names go through canonical_axis_name.
    const AxisBinding* find_axis(std::string_view name) const;
    const ButtonBinding* find_button(std::string_view name) const;
    // A new name adds a row; a known one gets the sources appended (settings kept).
    AxisBinding& add_axis(std::string name, std::vector<AxisSource> sources = {});
    ButtonBinding& add_button(std::string name, std::vector<ButtonSource> sources = {});

    static Bindings defaults();

private:
    std::vector<AxisBinding> axes_;
    std::vector<ButtonBinding> buttons_;
};

// The process-wide table, the defaults until changed.
Bindings& bindings();

// "Mouse Scroll Wheel" and "Mouse ScrollWheel" are one axis: the second spelling.
std::string_view canonical_axis_name(std::string_view name);

} // namespace input
