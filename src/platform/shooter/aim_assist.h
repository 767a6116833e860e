#pragma once
// The player's aim assistance, for look input from a controller's stick or a finger (never
// the mouse): while the crosshair rests on a living target the view turns slower and is
// drawn gently round towards it, only while the player is turning, so it never aims alone.
// Process-wide; the game's settings switch each kind of input on or off.

namespace shooter {

struct AimAssist {
    bool stick = true;
    bool touch = true;
    float slow_down = 0.5f;     // factor on the look input over a target
    float pull_degrees = 6.0f;  // most yaw a second towards the target's centre
    float range = 120.0f;       // metres the crosshair looks for a target
};

AimAssist& aim_assist();

} // namespace shooter
