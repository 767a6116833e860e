#pragma once
// The player's controls by role, from keyboard and mouse, a game controller and the touch
// layer alike (all of them feed the named input rows this component reads). Everything in
// the kit and the camera rig asks this component, never the devices, so a disabled
// PlayerInput (the player sits in a vehicle, a menu is open) silences the player at once.
//
// Values are read once a frame, the first time anyone asks, so the order in which the
// components run does not matter.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace shooter {

struct InputRoles {
    engine::Vec2 move{};  // x right, y forward, -1..1
    engine::Vec2 look{};  // degrees-ish per frame from mouse, stick or look pad
    float zoom_axis = 0;  // "Mouse Scroll Wheel" (pinch on touch)
    bool camera_toggle_pressed = false;
    bool camera_toggle_held = false;
    bool fire_pressed = false;
    bool fire_held = false;
    bool aim_held = false;
    bool grenade_held = false;
    bool melee_pressed = false;
    bool jump_pressed = false;
    bool crouch_pressed = false;
    bool prone_pressed = false;
    bool sprint_held = false;
    bool lean_left_held = false;
    bool lean_right_held = false;
    bool reload_pressed = false;
    bool next_weapon_pressed = false;
    bool previous_weapon_pressed = false;
    int slot_pressed = -1; // number keys 1..9, 0: slots 0..9
    bool use_pressed = false;
    bool pause_pressed = false;
};

class PlayerInput : public engine::Component {
public:
    float look_sensitivity = 1.0f; // factor on "Mouse X" / "Mouse Y"

    // This frame's controls; all zero while the component is disabled.
    const InputRoles& roles() const;

    // The rows the kit adds to the input bindings (once per process).
    static void add_bindings();

    void on_created() override { add_bindings(); }

private:
    mutable InputRoles roles_;
    mutable std::int64_t frame_ = -1;
};

} // namespace shooter
