#pragma once
// Sits beside a wheel collider. Every frame while its vehicle is driven it reads the
// wheel's ground contact, lays one quad of skid mark behind a wheel that slides sideways
// (or a rear wheel spinning at pull-away), switches the tyre smoke, and works out bump
// values (flag, pitch, volume) from a sudden drop of the wheel's load. Consecutive quads
// share their edge, so a mark is a chain; each quad vanishes 5 s after it was laid.

#include <array>
#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/physics/wheel_collider.h"
#include "vehicles/SkidMarkPool.h"

namespace render {
class MeshRenderer;
class ParticleEmitter;
}
class car;

class skidMarks : public engine::Component {
public:
    float bumpMinForce = 4000.0f;  // N of load drop where bump values start
    float bumpMaxForse = 18000.0f; // N of load drop where they reach their maximum
    engine::Ref<car> car1;         // the vehicle: nothing happens while it is not controlled
    float minToSlip = 150.0f;      // rpm below which throttle makes a rear wheel mark
    bool rear = false;             // a rear (driven) wheel
    float skidAt = 5.5f;           // m/s of sideways slip from which the wheel marks
    float markWidth = 0.2f;        // metres, half the width of the mark
    // The skid material is the material of this renderer (a hidden object in the scene), so
    // every wheel that names it shares one material and all their marks one draw call.
    engine::Ref<render::MeshRenderer> skidMaterial;
    engine::Ref<engine::SceneObject> skidSmoke;      // carries the tyre-smoke emitter; may be none
    float currentfrictionValue = 0.0f; // computed: |sideways slip| of the last contact
    bool skid = false;       // computed: a quad was laid this frame
    bool bump = false;       // computed: a bump this frame
    float bumpPitch = 0.0f;  // computed, 0..1
    float bumpVolume = 0.0f; // computed, 0.2..0.6

    void on_first_frame() override;
    void on_frame() override;

    // One frame's work on a given contact (on_frame passes the wheel's own): `rpm` of the
    // wheel, `vertical` the throttle axis, `vehicle_speed` in m/s (for the smoke).
    void step(const physics::WheelHit& contact, float rpm, float vertical, float vehicle_speed);

    // Whether a wheel marks the ground, by the rules above.
    static bool marks_ground(float sideways_slip, float rpm, float vertical, bool rear_wheel, bool on_collider,
                             float skid_at, float min_to_slip);

    const SkidMarkPool& marks() const { return pool_; }
    bool chain_open() const { return skidding == 1; }
    bool smoke_on() const { return enableEmission; }

private:
    void lay_quad();
    void bump_values();
    engine::SceneObject& holder();

    float bumpMinVolume = 0.2f;
    float bumpMaxVolume = 0.6f;
    int skidding = 0;
    std::array<engine::Vec3, 2> lastPos{};
    physics::WheelHit hit{};
    float force = 0.0f;
    float stress = 0.0f;
    bool enableEmission = false;
    render::ParticleEmitter* em = nullptr;
    engine::Ref<engine::SceneObject> holder_;
    SkidMarkPool pool_;
};
