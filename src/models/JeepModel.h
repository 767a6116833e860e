#pragma once
// A small open military four-by-four built from primitives when created: an olive tub
// with a hood, a framed see-through windscreen, a roll bar, a spare wheel at the back, and
// in the open cabin a dashboard, two front seats and a rear bench. With `wheels` it stands
// on four wheels of its own; a drivable jeep turns them off and carries moving wheels
// instead. It points along its object's forward, wheels on its origin's ground: about
// 4.2 m long, 1.9 m wide and 1.9 m tall.

#include "models/ModelParts.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class JeepModel : public engine::Component {
public:
    static constexpr float kWheelDiameter = 0.84f;
    static constexpr float kAxle = 1.25f;  // z of the front axle; the rear one is at -kAxle
    static constexpr float kTrack = 1.84f; // wheel centre to centre
    // Where a drivable jeep puts its driver (model space, metres).
    static constexpr engine::Vec3 kDriverSeat{-0.42f, 1.45f, -0.2f};   // seat cushion top
    static constexpr engine::Vec3 kSteeringWheel{-0.42f, 1.72f, 0.3f}; // centre of the rim

    engine::Color body_color = model_parts::rgb(0x5A6236);
    bool wheels = true;      // its own four fixed wheels (menus); off on a drivable jeep
    bool see_through = false; // blended windows the driver looks out of (a drivable one)
    bool tail_lights = true; // fixed glowing tail lights; a drivable jeep has braking ones

    void on_created() override;
    // Builds the parts anew from the fields.
    void rebuild();
};
