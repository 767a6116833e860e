#pragma once
// A road drawn as a ribbon along a centre line: asphalt of `width` with pale edges and a
// dashed centre line. The points are the centre line in the object's space, already at
// the height the road is drawn at (the generator lifts them a little over the ground,
// which is flattened under the road). Drawn only: the ground under it is what is felt.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

class RoadStrip : public engine::Component {
public:
    std::vector<engine::Vec3> points; // (m) centre line, at least two
    float width = 8.0f;               // (m)
    engine::Color color{0.2f, 0.21f, 0.23f, 1.0f};
    bool centre_line = true;

    void on_created() override;
};
