#pragma once
// A twin-engine military transport aircraft built from primitives when created: a round
// fuselage in `body_color`, a high straight wing with two engines whose propellers turn,
// a tail fin and stabilisers, a glazed nose. It points along its object's forward, centred
// on its origin: about 14 m long with an 18 m wingspan. Propellers turn on unscaled time.

#include "models/ModelParts.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

class AircraftModel : public engine::Component {
public:
    static constexpr float kPropellerTurnsPerSecond = 1.5f;

    engine::Color body_color = model_parts::rgb(0x5F6B5A);

    void on_created() override;
    void on_frame() override;
    // Builds the parts anew from the fields.
    void rebuild();

private:
    engine::Ref<engine::SceneObject> propellers_[2];
    float angle_ = 0.0f; // degrees
};
