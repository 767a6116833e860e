#pragma once
// A directional light: it shines along its object's forward. The lit shader takes the
// first active one.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace render {

class Light : public engine::Component {
public:
    engine::Color color = engine::Color::white();
    float intensity = 1.0f;

    // Where the light travels (unit length).
    engine::Vec3 direction() const;
    // The first active light of the current engine, or nullptr.
    static Light* main();
};

} // namespace render
