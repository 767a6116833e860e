#include "frontend/curveMove.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

void curveMove::on_enabled() {
    thisTransform = &transform();
    targetToReach = thisTransform->position();
    if (QuickSlideOnEnable) thisTransform->translate(quickSlideDistance, engine::Space::Self);
}

void curveMove::on_frame() {
    if (!thisTransform) return;
    // Blends from where it is now, so a constant curve value closes that share of what is left.
    thisTransform->set_position(
        engine::lerp(thisTransform->position(), targetToReach, curve.Evaluate(incrementStep)));
    incrementStep += speed * engine::time().delta_time();
    if (incrementStep >= 1.0f && !destroy_pending()) engine::destroy(*this);
}

IRONCONVOY_COMPONENT(curveMove) {
    type.field("curve", &curveMove::curve)
        .field("speed", &curveMove::speed)
        .field("targetToReach", &curveMove::targetToReach)
        .field("incrementStep", &curveMove::incrementStep)
        .field("QuickSlideOnEnable", &curveMove::QuickSlideOnEnable)
        .field("quickSlideDistance", &curveMove::quickSlideDistance);
}
