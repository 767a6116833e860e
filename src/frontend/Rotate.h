#pragma once
// Spins its object about the vertical axis at 100 degrees per second of game time.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class Rotate : public engine::Component {
public:
    static constexpr float kDegreesPerSecond = 100.0f;

    engine::Vec3 angle; // world Euler angles in degrees

    void on_first_frame() override;
    void on_frame() override;
};
