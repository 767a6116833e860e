#pragma once
// A school-style convoy bus built from primitives when created: a yellow body of wall
// panels in `body_color` with black stripes, a row of see-through side windows, a
// windscreen, lamps, bumpers, and inside a floor, the driver's seat, rows of passenger
// seats and a dashboard. Built from panels rather than one box, so the interior reads from
// the driver's seat too. With `wheels` it stands on six wheels of its own; a drivable bus
// turns them off and carries moving wheels instead. It points along its object's forward,
// wheels on its origin's ground: about 10.5 m long, 2.5 m wide and 3.1 m tall.

#include "models/ModelParts.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class BusModel : public engine::Component {
public:
    static constexpr float kLength = 10.5f; // metres
    static constexpr float kWidth = 2.5f;
    static constexpr float kFloor = 0.55f;        // bottom of the body above the ground
    static constexpr float kWheelDiameter = 1.0f;
    // Where a drivable bus puts its driver, its axles and its lights (model space, metres).
    static constexpr engine::Vec3 kDriverSeat{-0.65f, 0.95f, 3.75f};   // seat cushion top
    static constexpr engine::Vec3 kSteeringWheel{-0.65f, 1.45f, 4.05f}; // centre of the rim
    static constexpr float kFrontAxle = 3.65f, kRearAxle = -2.65f;     // z of the axles
    static constexpr float kTrack = 2.3f;                              // wheel centre to centre

    engine::Color body_color = model_parts::palette::kBusYellow;
    bool wheels = true;      // its own six fixed wheels (menus); off on a drivable bus
    bool see_through = false; // blended windows the driver looks out of (a drivable one)
    bool tail_lights = true; // fixed glowing tail lights; a drivable bus has braking ones

    void on_created() override;
    // Builds the parts anew from the fields.
    void rebuild();
};
