/*
 * Records the object's world position on the first frame, optionally shifts it aside, then
 * re-blends its position each frame until incrementStep reaches 1 and the component removes
 * itself.
 */
#include "frontend/offcurve.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

void offcurve::on_first_frame() {
    thisTransform = &transform();
    // Must come before the shift, or the target would include the offset.
    targetToReach = thisTransform->position();
    if (QuickSlideOnEnable) thisTransform->translate(quickSlideDistance, engine::Space::Self);
}

void offcurve::on_frame() {
    if (!thisTransform) return;
    // The curve value is the share of the distance that remains: 200 units away at 0.5 leaves 100.
    thisTransform->set_position(
        engine::lerp(targetToReach, thisTransform->position(), curve.Evaluate(incrementStep)));
    incrementStep += speed * engine::time().delta_time();
    if (incrementStep >= 1.0f && !destroy_pending()) engine::destroy(*this);
}

IRONCONVOY_COMPONENT(offcurve) {
    type.field("curve", &offcurve::curve)
        .field("speed", &offcurve::speed)
        .field("targetToReach", &offcurve::targetToReach)
        .field("incrementStep", &offcurve::incrementStep)
        .field("QuickSlideOnEnable", &offcurve::QuickSlideOnEnable)
        .field("quickSlideDistance", &offcurve::quickSlideDistance);
}
