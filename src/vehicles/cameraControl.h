#pragma once
// The outside view of a driven vehicle: orbits the main camera around `target` at a
// zoomable distance, turned by the look axes ("Mouse X", "Mouse Y"), zoomed by "Mouse
// ScrollWheel", with smoothed yaw and pitch and the pitch goal clamped to
// [minValueY, maxValueY]. One of the vehicle's cameras (car::cams): it acts while its
// object is active and the vehicle is driven.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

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

    void on_first_frame() override;
    void on_frame() override;

    // Folds `angle` once into -360..360, then clamps it to [min, max] (degrees).
    static float ClampAngle(float angle, float min, float max);

    float yaw_goal() const { return x; }
    float pitch_goal() const { return y; }
    float orbit_distance() const { return distance; }

private:
    engine::Quat rotation{0, 0, 0, 0};
    engine::Vec3 position{};
    float x = 0.0f, y = 0.0f;
    float tempX = 0.0f, tempY = 0.0f;
    float xSmooth = 0.0f, ySmooth = 0.0f;
};
