#include "vehicles/skidMarks.h"

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/rigidbody.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_emitter.h"
#include "vehicles/car.h"

using engine::Quat;
using engine::Vec3;

namespace {
constexpr float kSmokeSpeed = 5.0f;   // m/s of the vehicle above which the tyres smoke
constexpr float kMarkLift = 0.01f;    // metres above the contact, against z-fighting
} // namespace

bool skidMarks::marks_ground(float sideways_slip, float rpm, float vertical, bool rear_wheel, bool on_collider,
                             float skid_at, float min_to_slip) {
    if (skid_at <= std::fabs(sideways_slip)) return true;
    // Spin at pull-away. The wheel's speed, whichever way it turns: a wheel rolling
    // backwards has a negative rpm, which would mark all the way down a slope in reverse.
    return std::fabs(rpm) < min_to_slip && vertical > 0.0f && rear_wheel && on_collider;
}

void skidMarks::on_first_frame() {
    em = skidSmoke ? skidSmoke->get_component<render::ParticleEmitter>() : nullptr;
}

engine::SceneObject& skidMarks::holder() {
    if (!holder_) {
        // At the scene's root and the world origin: the corners are world coordinates.
        holder_ = &object().scene().create_object(object().name() + " marks");
    }
    return *holder_;
}

void skidMarks::on_frame() {
    if (!car1 || !car1->controlled) return;
    auto* wheel = object().get_component<physics::WheelCollider>();
    if (!wheel) return;
    physics::WheelHit contact{}; // an airborne wheel reads as no load and no slip
    wheel->get_ground_hit(contact);
    physics::Rigidbody* body = wheel->attached_rigidbody();
    step(contact, wheel->rpm(), input::get_axis("Vertical"), body ? body->velocity().length() : 0.0f);
}

void skidMarks::step(const physics::WheelHit& contact, float rpm, float vertical, float vehicle_speed) {
    pool_.expire(engine::time().time());
    hit = contact;
    currentfrictionValue = std::fabs(hit.sideways_slip);
    stress = force - hit.force;
    force = hit.force;
    bump_values();
    if (marks_ground(currentfrictionValue, rpm, vertical, rear, hit.collider != nullptr, skidAt, minToSlip)) {
        lay_quad();
        skid = true;
    } else {
        skidding = 0;
        enableEmission = false;
        skid = false;
    }
    // Smoke needs both a sliding tyre and some speed: a vehicle that smoked at any speed
    // above 5 m/s would smoke all the way down a straight road.
    enableEmission = skid && vehicle_speed > kSmokeSpeed;
    if (em) em->emission_enabled = enableEmission;
}

void skidMarks::lay_quad() {
    const Quat r = transform().rotation();
    const Vec3 p = hit.point;
    const Vec3 a = p + r * Vec3{-markWidth, kMarkLift, 0.0f};
    const Vec3 b = p + r * Vec3{markWidth, kMarkLift, 0.0f};
    std::array<Vec3, 4> corners;
    if (skidding == 1) {
        corners = {lastPos[1], lastPos[0], a, b};
    } else {
        corners = {b, a, a, b}; // zero length: it only opens the chain
        skidding = 1;
    }
    lastPos[0] = corners[2];
    lastPos[1] = corners[3];
    if (!skidMaterial) return; // nothing to draw with; the chain state still advances
    pool_.lay(holder(), skidMaterial->material(), corners, engine::time().time());
}

void skidMarks::bump_values() {
    const float t = engine::clamp01(engine::inverse_lerp(bumpMinForce, bumpMaxForse, stress));
    if (t > 0.0f) {
        bumpPitch = t;
        bumpVolume = engine::lerp(bumpMinVolume, bumpMaxVolume, t);
        bump = true;
    } else {
        bump = false;
    }
}

IRONCONVOY_COMPONENT(skidMarks) {
    type.field("bumpMinForce", &skidMarks::bumpMinForce)
        .field("bumpMaxForse", &skidMarks::bumpMaxForse)
        .field("car1", &skidMarks::car1)
        .field("minToSlip", &skidMarks::minToSlip)
        .field("rear", &skidMarks::rear)
        .field("skidAt", &skidMarks::skidAt)
        .field("markWidth", &skidMarks::markWidth)
        .field("skidMaterial", &skidMarks::skidMaterial)
        .field("skidSmoke", &skidMarks::skidSmoke)
        .field("currentfrictionValue", &skidMarks::currentfrictionValue)
        .field("skid", &skidMarks::skid)
        .field("bump", &skidMarks::bump)
        .field("bumpPitch", &skidMarks::bumpPitch)
        .field("bumpVolume", &skidMarks::bumpVolume);
}
