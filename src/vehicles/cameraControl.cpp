/*
 * Steers the main camera around the target from the look and zoom axes. Input moves the goals `x`
 * (yaw) and `y` (pitch), `tempX` and `tempY` trail them smoothly, and the camera pose is rebuilt
 * from the trailing angles and `distance` each driven frame.
 */
#include "vehicles/cameraControl.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "vehicles/car.h"

float cameraControl::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    // With limits -20 and 80, 370 folds to 10 and passes, while -400 folds to -40 and is clamped
    // to -20.
    if (angle > 360.0f) angle -= 360.0f;
    return engine::clamp(angle, min, max);
}

void cameraControl::on_first_frame() {
    const engine::Vec3 e = transform().euler_angles();
    // The names cross over: `x` is the yaw, a turn about the Y axis, and `y` the pitch, about the
    // X axis.
    x = e.y;
    y = e.x;
}

void cameraControl::on_frame() {
    if (!car1 || !car1->controlled || !target) return;
    const float dt = engine::time().delta_time();
    x += input::get_axis("Mouse X") * xSpeed;
    y -= input::get_axis("Mouse Y") * ySpeed;
    tempX = engine::smooth_damp(tempX, x, xSmooth, smoothTime, dt);
    tempY = engine::smooth_damp(tempY, y, ySmooth, smoothTime, dt);
    distance -= input::get_axis("Mouse ScrollWheel") * zoomSpeed;
    // Clamped after the smoothing, so a goal beyond the limits pulls the view past them for
    // one frame.
    y = ClampAngle(y, minValueY, maxValueY);
    rotation = engine::Quat::euler(tempY, tempX, 0.0f);
    // At zero yaw and pitch and a distance of 5 the camera stands 5 m behind the target on -Z, and
    // sharing `rotation` keeps it facing the target.
    position = rotation * engine::Vec3{0.0f, 0.0f, -distance} + target->transform().position();
    if (engine::SceneObject* main = engine::find_with_tag("MainCamera")) {
        main->transform().set_rotation(rotation);
        main->transform().set_position(position);
    }
}

IRONCONVOY_COMPONENT(cameraControl) {
    type.field("car1", &cameraControl::car1)
        .field("target", &cameraControl::target)
        .field("xSpeed", &cameraControl::xSpeed)
        .field("ySpeed", &cameraControl::ySpeed)
        .field("zoomSpeed", &cameraControl::zoomSpeed)
        .field("minValueY", &cameraControl::minValueY)
        .field("maxValueY", &cameraControl::maxValueY)
        .field("smoothTime", &cameraControl::smoothTime)
        .field("distance", &cameraControl::distance);
}
