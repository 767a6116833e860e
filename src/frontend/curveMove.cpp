/*
 * On enabling, records the resting place and optionally jumps aside, then blends back frame by
 * frame until incrementStep reaches 1 and the component destroys itself. A UI element moves by its
 * anchored position, other objects by their world position; `rect_` decides which path on_frame
 * takes.
 */
#include "frontend/curveMove.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/ui/rect_transform.h"

void curveMove::on_enabled() {
    thisTransform = &transform();
    rect_ = object().get_component<ui::RectTransform>();
    if (rect_) {
        const engine::Vec2 at = rect_->anchored_position;
        // Recorded before the jump, since the resting place could not be read afterwards. This
        // replaces a targetToReach set by the scene.
        targetToReach = {at.x, at.y, 0.0f};
        if (QuickSlideOnEnable) rect_->anchored_position = at + engine::Vec2{quickSlideDistance.x, quickSlideDistance.y};
        return;
    }
    targetToReach = thisTransform->position();
    // The offset follows the object's own axes, so a rotated object jumps along its rotated x.
    if (QuickSlideOnEnable) thisTransform->translate(quickSlideDistance, engine::Space::Self);
}

void curveMove::on_frame() {
    if (!thisTransform) return;
    if (rect_) {
        const engine::Vec2 at = rect_->anchored_position;
        const float t = curve.Evaluate(incrementStep);
        // The blend starts from the current place, not the jump's: with a constant curve of 0.5,
        // an offset of 200 becomes 100, then 50.
        rect_->anchored_position = {engine::lerp(at.x, targetToReach.x, t), engine::lerp(at.y, targetToReach.y, t)};
        // From 0, speed 1 takes about one second of game time and speed 2 half of one.
        incrementStep += speed * engine::time().delta_time();
        if (incrementStep >= 1.0f && !destroy_pending()) {
            rect_->anchored_position = {targetToReach.x, targetToReach.y}; // no leftover offset once it leaves
            engine::destroy(*this);
        }
        return;
    }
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
