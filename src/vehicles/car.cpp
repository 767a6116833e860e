/*
 * Drives a vehicle in two halves that meet in shared members. The physics step measures speed and
 * direction of motion, applies or releases the hand brake, derives the drag, then places the wheel
 * meshes and colours the rear lights. The frame half cycles the cameras and turns the axes into
 * motor torque and steering, using the speed and drag the latest physics step left behind. With
 * `controlled` off, input and speed are no longer read, while wheels and lights are still updated.
 */
#include "vehicles/car.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

using engine::Quat;
using engine::Vec3;

namespace {

constexpr float kKmhPerMs = 3.6f;
constexpr float kReverseLimit = 20.0f; // km/h above which reverse input does not drive

void set_active(const engine::Ref<engine::SceneObject>& o, bool on) {
    if (o) o->set_active(on);
}

// Null when the light, its renderer or its material is missing, so callers test the result before
// use.
render::Material* tint_material(const engine::Ref<engine::SceneObject>& light) {
    if (!light) return nullptr;
    auto* r = light->get_component<render::MeshRenderer>();
    return r ? r->material().get() : nullptr;
}

} // namespace

// The speed is converted to m/s and taken as a share of the lowest-angle speed. With the default
// limits, 81 km/h is 22.5 m/s, half of 45, giving 16.5 degrees. A limit of zero or less skips the
// division and yields `high_angle`.
float car::steer_limit(float speed_kmh, float low_angle, float high_angle, float lowest_speed_ms) {
    const float fraction = lowest_speed_ms > 0.0f ? (speed_kmh / kKmhPerMs) / lowest_speed_ms : 1.0f;
    return engine::lerp(low_angle, high_angle, fraction);
}

physics::Rigidbody* car::body() const { return object().get_component<physics::Rigidbody>(); }

void car::on_created() {
    // The body is built in the physics step before the first frame and takes its centre of
    // mass only then, so the marker is handed over as soon as the vehicle exists.
    if (physics::Rigidbody* rb = body(); rb && centerOfMass)
        rb->center_of_mass = centerOfMass->transform().local_position();
}

void car::on_first_frame() {
    // The first light sets the tint for all of them; without its material, `color` keeps the value
    // it was configured with.
    if (render::Material* m = tint_material(backLights.empty() ? engine::Ref<engine::SceneObject>{} : backLights[0]))
        color = m->get_color("_TintColor");
    // The rest pose in the vehicle's frame: a world pose would carry the parking heading
    // into the local rotation and turn the wheel sideways on any vehicle not facing +Z.
    if (steerWheel) rot = steerWheel->transform().local_rotation();
    set_active(hands, false);
    // Camera 0 is left alone because `i` starts at 0.
    for (std::size_t k = 1; k < cams.size(); ++k) set_active(cams[k], false);
}

void car::on_frame() {
    if (!controlled) return;
    switch_camera();
    drive();
}

void car::switch_camera() {
    engine::SceneObject* main = engine::find_with_tag("MainCamera");
    if (!main) {
        engine::log_info("please add a camera to the scene with tag 'MainCamera' ");
        return;
    }
    // The old camera is switched off before the new one comes on, so with a single camera the wrap
    // back to 0 leaves it active. With three, `i` runs 0, 1, 2, 0.
    if (input::get_button_down("VehicleCamera") && !cams.empty()) {
        set_active(cams[static_cast<std::size_t>(i)], false);
        ++i;
        if (i >= static_cast<int>(cams.size())) i = 0;
        set_active(cams[static_cast<std::size_t>(i)], true);
        set_active(hands, i == 1);
    }
    // Copied on each controlled frame, not just on the press, so the main camera keeps up as the
    // interior camera moves.
    if (i == 1 && cams.size() > 1 && cams[1]) {
        main->transform().set_position(cams[1]->transform().position());
        main->transform().set_rotation(cams[1]->transform().rotation());
    }
}

void car::drive() {
    const float vertical = input::get_axis("Vertical");
    torque = maxTorque * vertical;
    // `speed` has no sign, so this also cuts the motor when the vehicle is already backing faster
    // than the limit.
    if (vertical < 0.0f && speed > kReverseLimit) torque = 0.0f;
    // At 50 km/h forward the default drag is 0.2 * 2500 = 500, leaving 500 of a full 1000. Backing
    // at 10 km/h gives -1000 + 20 = -980. Each driven wheel receives the whole result, not a
    // share.
    torque -= motionDirection * Fdrag;
    if (WheelRearRight) WheelRearRight->motor_torque = torque;
    if (WheelRearLeft) WheelRearLeft->motor_torque = torque;
    if (fourWheelDrive) {
        if (WheelFrontLeft) WheelFrontLeft->motor_torque = torque;
        if (WheelFrontRight) WheelFrontRight->motor_torque = torque;
    }
    steer();
}

void car::steer() {
    const float dt = engine::time().delta_time();
    // Picks a new wobble for the mesh alone; the road wheels never see it. It grows with speed, up
    // to 20 degrees either way at 50 km/h. Adding to the timer, rather than setting it, carries
    // over the time by which it overran.
    if (angleChangeTimer < 0.0f) {
        steerwheelOffset = engine::random().range(-0.4f, 0.4f) * speed;
        angleChangeTimer += engine::random().range(0.2f, 1.0f);
    }
    const float angle =
        steer_limit(speed, lowSpeedSteerAngle, highSpeedSteerAngle, lowestSpeedAtSteer) * input::get_axis("Horizontal");
    if (WheelFrontRight) WheelFrontRight->steer_angle = angle;
    if (WheelFrontLeft) WheelFrontLeft->steer_angle = angle;
    // `timer` is zeroed at the end of each call, so here it is just this frame's share of the gap
    // to close: 0.02 s at factor 1 closes 2 percent.
    timer += dt * steerWheelRotateFactor;
    // The mesh turns ten times as far as the road wheels: 32 degrees of lock becomes 320.
    const float target = 10.0f * angle + steerwheelOffset;
    newAngle = engine::lerp(oldAngle, target, timer);
    steerWheelAngle = newAngle;
    // Built from the rest pose each time, so rotations do not pile up from frame to frame.
    if (steerWheel) steerWheel->transform().set_local_rotation(rot * Quat::euler(0.0f, steerWheelAngle, 0.0f));
    oldAngle = steerWheelAngle;
    timer = 0.0f;
    angleChangeTimer -= dt;
}

void car::on_physics_step() {
    if (controlled) {
        if (physics::Rigidbody* rb = body()) {
            const Vec3 v = rb->velocity();
            speed = v.length() * kKmhPerMs;
            // Standing still or sliding square to the axis keeps the last direction: drag is
            // then (nearly) nothing anyway.
            const float along = engine::dot(v, transform().forward());
            if (std::fabs(along) > 1e-3f) motionDirection = along > 0.0f ? 1.0f : -1.0f;
        }
        hand_brake();
    }
    // Must follow the speed update above; `drive` reads the result on later frames.
    Fdrag = Cdrag * speed * speed;
    place_wheels();
    for (const auto& light : backLights)
        if (render::Material* m = tint_material(light)) m->set_color("_TintColor", color);
}

void car::hand_brake() {
    // Truncation makes any speed below 1 km/h count as standing, so a vehicle left without
    // throttle holds itself.
    const bool hold = input::get_button("Jump") ||
                      (input::get_axis("Vertical") == 0.0f && static_cast<int>(speed) == 0);
    physics::WheelCollider* rear[] = {WheelRearLeft.get(), WheelRearRight.get()};
    physics::WheelCollider* front[] = {WheelFrontLeft.get(), WheelFrontRight.get()};
    braked = hold;
    if (hold) {
        for (auto* w : rear)
            if (w) {
                w->brake_torque = maxBrakeTorque;
                // `drive` writes motor torque every controlled frame, so it is cleared again in
                // each step the brake is held.
                w->motor_torque = 0.0f;
            }
        if (fourWheelDrive)
            for (auto* w : front)
                if (w) {
                    w->brake_torque = maxBrakeTorque;
                    w->motor_torque = 0.0f;
                }
        color.a = 1.0f;
    } else {
        for (auto* w : rear)
            if (w) w->brake_torque = 0.0f;
        // Front wheels are released even without four-wheel drive, so switching that flag while
        // braking cannot leave them locked.
        for (auto* w : front)
            if (w) w->brake_torque = 0.0f;
        color.a = 0.5f;
    }
}

void car::place_wheels() {
    const std::pair<const engine::Ref<engine::SceneObject>*, physics::WheelCollider*> pairs[] = {
        {&wheelFL, WheelFrontLeft.get()},
        {&wheelFR, WheelFrontRight.get()},
        {&wheelRL, WheelRearLeft.get()},
        {&wheelRR, WheelRearRight.get()},
    };
    // A wheel lacking its mesh or its collider is skipped without affecting the others.
    for (const auto& [mesh, collider] : pairs) {
        if (!*mesh || !collider) continue;
        Vec3 p;
        Quat r;
        collider->get_world_pose(p, r);
        (*mesh)->transform().set_position_and_rotation(p, r);
    }
}

IRONCONVOY_COMPONENT(car) {
    type.field("controlled", &car::controlled)
        .field("fourWheelDrive", &car::fourWheelDrive)
        .field("centerOfMass", &car::centerOfMass)
        .field("steerWheel", &car::steerWheel)
        .field("steerAngle", &car::steerAngle)
        .field("cams", &car::cams)
        .field("backLights", &car::backLights)
        .field("hands", &car::hands)
        .field("color", &car::color)
        .field("Cdrag", &car::Cdrag)
        .field("Fdrag", &car::Fdrag)
        .field("maxTorque", &car::maxTorque)
        .field("maxBrakeTorque", &car::maxBrakeTorque)
        .field("MaxWheelRotateAngle", &car::MaxWheelRotateAngle)
        .field("lowestSpeedAtSteer", &car::lowestSpeedAtSteer)
        .field("lowSpeedSteerAngle", &car::lowSpeedSteerAngle)
        .field("highSpeedSteerAngle", &car::highSpeedSteerAngle)
        .field("torque", &car::torque)
        .field("steerWheelAngle", &car::steerWheelAngle)
        .field("steerWheelRotateFactor", &car::steerWheelRotateFactor)
        .field("braked", &car::braked)
        .field("WheelFrontRight", &car::WheelFrontRight)
        .field("WheelFrontLeft", &car::WheelFrontLeft)
        .field("WheelRearRight", &car::WheelRearRight)
        .field("WheelRearLeft", &car::WheelRearLeft)
        .field("wheelFR", &car::wheelFR)
        .field("wheelFL", &car::wheelFL)
        .field("wheelRR", &car::wheelRR)
        .field("wheelRL", &car::wheelRL);
}
