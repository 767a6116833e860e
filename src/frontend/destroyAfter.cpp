/*
 * Adds up game time in `timer` and, once it reaches destroyTime, destroys the whole object, not
 * just this component, asking once at most.
 */
#include "frontend/destroyAfter.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

void destroyAfter::on_frame() {
    timer += engine::time().delta_time();
    if (destroyTime <= timer && !object().destroy_pending()) engine::destroy(object());
}

IRONCONVOY_COMPONENT(destroyAfter) {
    type.field("destroyTime", &destroyAfter::destroyTime).field("timer", &destroyAfter::timer);
}
