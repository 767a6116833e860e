#include "vehicles/cameraControl.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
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
    const engine::Vec3 from = target->transform().position();
    position = rotation * engine::Vec3{0.0f, 0.0f, -distance} + from;
    // The orbit's wanted position stands; the world may only bring the camera nearer along it.
    const engine::Vec3 away = rotation * engine::Vec3{0.0f, 0.0f, distance < 0.0f ? 1.0f : -1.0f};
    keepOutOfTheWorld(from, away, std::fabs(distance), dt);
    position += away * wallOffset;
    if (engine::SceneObject* main = engine::find_with_tag("MainCamera")) {
        main->transform().set_rotation(rotation);
        main->transform().set_position(position);
    }
}

bool cameraControl::castTowardsCamera(engine::Vec3 from, engine::Vec3 away, float reach, float& hitDistance) const {
    if (reach <= 0.0f) return false;
    const physics::Rigidbody* own = car1 ? car1->object().get_component<physics::Rigidbody>() : nullptr;
    physics::RaycastHit hit;
    if (!physics::sphere_cast(from, castRadius, away, reach, hit, static_cast<std::uint32_t>(clipMask), own)) return false;
    hitDistance = hit.distance;
    return true;
}

void cameraControl::keepOutOfTheWorld(engine::Vec3 from, engine::Vec3 away, float reach, float dt) {
    float hitDistance = reach;
    const bool blocked = castTowardsCamera(from, away, reach, hitDistance);
    // Where the camera settles: `castPadding` in front of the obstacle, but never nearer than
    // the target itself (past it the camera would look out of the vehicle's far side).
    const float wanted = blocked ? std::max(hitDistance + castPadding, 0.0f) - reach : 0.0f;
    wallOffset = engine::smooth_damp(wallOffset, wanted, wallVelocity, wanted < wallOffset ? pullInTime : easeOutTime, dt);
    // A zoom that shortened the orbit mid-glide must not carry the camera past the target.
    wallOffset = std::max(wallOffset, -reach);
    // However it is smoothed, the camera never goes past where the sphere met the obstacle:
    // it jumps in at once rather than show the inside of a wall.
    const float furthest = hitDistance - reach;
    if (wallOffset > furthest) {
        wallOffset = furthest;
        wallVelocity = 0.0f;
    }
    // The last millimetre of a glide out is not worth waiting for: clear space gives back the
    // orbit's own distance exactly.
    if (!blocked && wallOffset > -1e-3f) {
        wallOffset = 0.0f;
        wallVelocity = 0.0f;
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
        .field("distance", &cameraControl::distance)
        .field("castRadius", &cameraControl::castRadius)
        .field("castPadding", &cameraControl::castPadding)
        .field("pullInTime", &cameraControl::pullInTime)
        .field("easeOutTime", &cameraControl::easeOutTime)
        .field("clipMask", &cameraControl::clipMask);
}
