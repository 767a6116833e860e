#pragma once
// A dark combat robot built from primitives when created: armoured legs, a heavy chest,
// an arm cannon, and a head whose eyes glow in `eye_color`. It faces its object's forward,
// feet on its origin, about 2.1 m tall; its head sweeps slowly from side to side
// (unscaled time).

#include "models/ModelParts.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

class RobotFigure : public engine::Component {
public:
    engine::Color eye_color = model_parts::rgb(0xFF2A1A);

    void on_created() override;
    void on_frame() override;
    // Builds the parts anew from the fields.
    void rebuild();

private:
    engine::Ref<engine::SceneObject> head_;
    engine::Ref<engine::SceneObject> body_;
    float clock_ = 0.0f;
};
