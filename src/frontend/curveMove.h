#pragma once
// Slides a panel into place each time it is enabled: it jumps aside by quickSlideDistance
// and blends back towards where it stood, then removes itself. On a UI element the slide
// moves its rect's anchored position (canvas units), since the layout places it by that.

#include "frontend/SlideCurve.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Transform;
}
namespace ui {
class RectTransform;
}

class curveMove : public engine::Component {
public:
    SlideCurve curve;
    float speed = 1.0f;
    engine::Vec3 targetToReach;
    float incrementStep = 0.0f;
    engine::Transform* thisTransform = nullptr; // own transform, taken on enabling
    bool QuickSlideOnEnable = true;
    engine::Vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};

    void on_enabled() override;
    void on_frame() override;

private:
    ui::RectTransform* rect_ = nullptr; // set while sliding a UI element
};
