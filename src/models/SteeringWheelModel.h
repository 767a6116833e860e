#pragma once
// A steering wheel built from primitives when created: a rim of short segments, three
// spokes and a hub, turning about its object's local up (Y) axis, the face towards +Y.
// The driver's hand targets are placed around the rim as children of the same object, so
// they turn with it. `kRimRadius` is the centre line of the rim.

#include "platform/engine/component.h"

class SteeringWheelModel : public engine::Component {
public:
    static constexpr float kRimRadius = 0.2f; // metres; a bus wheel sets `scale` 1.25
    float scale = 1.0f;

    void on_created() override;
    void rebuild();
};
