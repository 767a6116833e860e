#pragma once
// An on-screen button: held while a finger that landed on it stays down; it feeds the
// named button ("Jump", "Fire1", ...) like a key would, and, when `axis` is set, holds that
// axis at `axis_value` like a key of the axis (a vehicle's throttle, brake and steering).

#include <string>
#include <vector>

#include "platform/input/touch_control.h"

namespace input {

class TouchButton : public TouchControl {
public:
    std::string button = "Fire1"; // empty: none
    std::string axis;             // empty: none
    float axis_value = 1.0f;
    engine::Color color{1, 1, 1, 0.25f};
    engine::Color pressed_color{1, 1, 1, 0.5f};

    // Also makes room for what it feeds, so the first press allocates nothing either.
    void on_enabled() override;
    void update_touch(TouchFrame& frame) override;
    void look(std::vector<TouchShape>& shapes) const override;
};

} // namespace input
