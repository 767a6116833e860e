/*
 * Takes the object's world Euler angles once, then adds to the yaw in `angle` and writes all three
 * angles back, so `angle`, not the transform, holds the running state.
 */
#include "frontend/Rotate.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

void Rotate::on_first_frame() { angle = transform().euler_angles(); }

void Rotate::on_frame() {
    angle.y += kDegreesPerSecond * engine::time().delta_time();
    transform().set_euler_angles(angle);
}

IRONCONVOY_COMPONENT(Rotate) { type.field("angle", &Rotate::angle); }
