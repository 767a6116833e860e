#pragma once
// The on-screen move stick. A finger that lands in the area grabs the stick; dragging it
// away from where it landed (a floating stick) or from the area's centre feeds the
// "Horizontal" and "Vertical" axes, full deflection at `radius`. Up is positive.

#include <string>
#include <vector>

#include "platform/input/touch_control.h"

namespace input {

class TouchStick : public TouchControl {
public:
    std::string horizontal_axis = "Horizontal";
    std::string vertical_axis = "Vertical";
    float radius = 80.0f;  // reference pixels for full deflection
    bool floating = true;  // the stick's centre is where the finger lands
    engine::Color base_color{1, 1, 1, 0.15f};
    engine::Color knob_color{1, 1, 1, 0.4f};

    void update_touch(TouchFrame& frame) override;
    void release() override;
    void look(std::vector<TouchShape>& shapes) const override;

    // -1..1 each, y up; 0 while untouched.
    engine::Vec2 deflection() const { return deflection_; }

private:
    engine::Vec2 origin_;
    engine::Vec2 deflection_;
};

} // namespace input
