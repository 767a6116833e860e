#pragma once
// A school-style convoy bus built from primitives when created: a long box body in
// `body_color` with black stripes, a row of side windows, a windscreen, lamps, bumpers
// and six wheels. It points along its object's forward, wheels on its origin's ground:
// about 10.5 m long, 2.5 m wide and 3.1 m tall. It does not move by itself.

#include "models/ModelParts.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

class BusModel : public engine::Component {
public:
    static constexpr float kLength = 10.5f; // metres
    static constexpr float kWidth = 2.5f;

    engine::Color body_color = model_parts::palette::kBusYellow;

    void on_created() override;
    // Builds the parts anew from the fields.
    void rebuild();
};
