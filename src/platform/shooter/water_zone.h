#pragma once
// A body of water: a box around its object (surface at the top face). The walker swims
// while its chest is under the surface, and the view counts as under water below it.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace shooter {

class WaterZone : public engine::Component {
public:
    engine::Vec3 size{4, 2, 4}; // metres, centred on the object (not rotated)

    float surface() const;
    bool contains(engine::Vec3 point) const;

    void on_enabled() override;
    void on_disabled() override;
    ~WaterZone() override;

    // The enabled zones (kept by the zones themselves: no scene walk per frame).
    static const std::vector<WaterZone*>& zones();
    // The zone around `point`, or nullptr.
    static WaterZone* at(engine::Vec3 point);
};

} // namespace shooter
