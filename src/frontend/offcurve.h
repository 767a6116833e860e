#pragma once
// The reverse slide: set up once on its first frame, it blends from targetToReach towards
// where the object stands (curve 0 puts it at the target, 1 leaves it), then removes itself.

#include "frontend/SlideCurve.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"

namespace engine {
class Transform;
}

class offcurve : public engine::Component {
public:
    SlideCurve curve;
    float speed = 1.0f;
    engine::Vec3 targetToReach;
    float incrementStep = 0.0f;
    engine::Transform* thisTransform = nullptr; // own transform, taken on the first frame
    bool QuickSlideOnEnable = true;
    engine::Vec3 quickSlideDistance{-200.0f, 0.0f, 0.0f};

    void on_first_frame() override;
    void on_frame() override;
};
