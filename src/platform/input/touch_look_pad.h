#pragma once
// A drag area for looking around: a finger that lands in it turns its motion into the
// "Mouse X" and "Mouse Y" axes, like the mouse (up positive), `sensitivity` per pixel.

#include <string>
#include <vector>

#include "platform/input/touch_control.h"

namespace input {

class TouchLookPad : public TouchControl {
public:
    std::string horizontal_axis = "Mouse X";
    std::string vertical_axis = "Mouse Y";
    float sensitivity = 0.1f; // axis units per reference pixel of motion
    engine::Color color{1, 1, 1, 0.0f}; // invisible by default

    bool underlay() const override { return true; }
    void update_touch(TouchFrame& frame) override;
    void look(std::vector<TouchShape>& shapes) const override;
};

} // namespace input
