#pragma once
// The outside view of a driven vehicle: orbits the main camera around `target` at a
// zoomable distance, turned by the look axes ("Mouse X", "Mouse Y"), zoomed by "Mouse
// ScrollWheel", with smoothed yaw and pitch and the pitch goal clamped to
// [minValueY, maxValueY]. One of the vehicle's cameras (car::cams): it acts while its
// object is active and the vehicle is driven.
//
// A chase camera must never show the inside of a hill or a wall: a sphere cast from the
// target towards the camera, against the world (not this vehicle's own body, not soldiers),
// pulls it in front of what it meets at once and lets it glide back out when the way is
// clear. It comes in faster than it goes out, so ground that bobs in and out of the cast on a
// bumpy road leaves the camera sitting still instead of shaking.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/shooter/layers.h"

class car;

class cameraControl : public engine::Component {
public:
    engine::Ref<car> car1;                   // the camera moves only while it is controlled
    engine::Ref<engine::SceneObject> target; // the point orbited
    float xSpeed = 0.0f;      // degrees of yaw per unit of "Mouse X"
    float ySpeed = 0.0f;      // degrees of pitch per unit of "Mouse Y"
    float zoomSpeed = 0.1f;   // metres per unit of "Mouse ScrollWheel"
    float minValueY = -20.0f; // degrees, lowest pitch
    float maxValueY = 80.0f;  // degrees, highest pitch
    float smoothTime = 0.1f;  // seconds of yaw and pitch smoothing
    // Orbit radius in metres, changed by the zoom axis without bounds. A scene may start it
    // further out than 5 m: a bus is longer than that.
    float distance = 5.0f;

    // ---- keeping out of the world ----
    float castRadius = 0.3f;   // metres: the sphere kept clear around the camera
    float castPadding = -0.5f; // metres added to a hit (negative: in front of the obstacle)
    float pullInTime = 0.15f;  // seconds of smoothing while an obstacle brings the camera in
    float easeOutTime = 0.5f;  // seconds of smoothing while it glides back out
    int clipMask = kWorldLayers; // layer mask of what stops it

    // Default, world, cover, terrain and vehicles: not soldiers, heads, pick-ups or weapons.
    static constexpr int kWorldLayers = (1 << shooter::layers::kDefault) | (1 << shooter::layers::kWorld) |
                                        (1 << shooter::layers::kCover) | (1 << shooter::layers::kTerrain) |
                                        (1 << shooter::layers::kVehicle);

    void on_first_frame() override;
    void on_frame() override;

    // Folds `angle` once into -360..360, then clamps it to [min, max] (degrees).
    static float ClampAngle(float angle, float min, float max);

    float yaw_goal() const { return x; }
    float pitch_goal() const { return y; }
    float orbit_distance() const { return distance; }
    // How much nearer than `distance` the camera sits to stay out of the world (0 or negative).
    float obstacle_offset() const { return wallOffset; }

private:
    engine::Quat rotation{0, 0, 0, 0};
    engine::Vec3 position{};
    float x = 0.0f, y = 0.0f;
    float tempX = 0.0f, tempY = 0.0f;
    float xSmooth = 0.0f, ySmooth = 0.0f;
    float wallOffset = 0.0f, wallVelocity = 0.0f;

    // Sweeps the camera's sphere from `from` along `away` (unit) for `reach` metres; on a hit
    // writes how far the sphere's centre got.
    bool castTowardsCamera(engine::Vec3 from, engine::Vec3 away, float reach, float& hitDistance) const;
    // Moves wallOffset towards what keeps the camera out of the world this frame.
    void keepOutOfTheWorld(engine::Vec3 from, engine::Vec3 away, float reach, float dt);
};
