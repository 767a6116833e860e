#pragma once
// The drive component of every drivable vehicle: turns the "Vertical" and "Horizontal"
// axes, the "Jump" button (hand brake) and the "VehicleCamera" button (the C key, a pad's
// right shoulder or a touch button) into motor torque, brake
// torque and steering for four wheel colliders, keeps the visible wheels on the colliders'
// poses, turns the steering-wheel mesh with the driver's small corrections, tints the rear
// lights (alpha 1 while braked, 0.5 otherwise) and cycles the vehicle's cameras.
//
// Suspension, tyres and the body's motion are the physics layer's wheel colliders; this
// component only feeds them. Units: speed in km/h, angles in degrees, torques in N·m.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace physics {
class Rigidbody;
class WheelCollider;
}

class car : public engine::Component {
public:
    bool controlled = true;      // reacts to input and updates its speed only while true
    bool fourWheelDrive = false; // front wheels also get motor and hand-brake torque
    engine::Ref<engine::SceneObject> centerOfMass; // its local position becomes the body's centre of mass
    engine::Ref<engine::SceneObject> steerWheel;   // the steering-wheel mesh
    float steerAngle = 0.0f;                       // not read by the drive model
    std::vector<engine::Ref<engine::SceneObject>> cams; // 0: active at start, 1: interior view
    std::vector<engine::Ref<engine::SceneObject>> backLights; // renderers with "_TintColor"
    engine::Ref<engine::SceneObject> hands;        // the driver's arms, shown in the interior view
    engine::Color color{1, 1, 1, 1};               // rear-light tint; alpha is the brake signal
    float Cdrag = 0.2f;            // drag coefficient
    float Fdrag = 0.0f;            // computed: Cdrag * speed², N·m against the motion
    float maxTorque = 1000.0f;     // N·m at full throttle
    float maxBrakeTorque = 1000.0f; // N·m of the hand brake
    float MaxWheelRotateAngle = 14.0f; // not read by the drive model
    float lowestSpeedAtSteer = 45.0f;  // m/s where steering has fallen to highSpeedSteerAngle
    float lowSpeedSteerAngle = 32.0f;  // degrees of full lock at standstill
    float highSpeedSteerAngle = 1.0f;  // degrees of full lock at lowestSpeedAtSteer and above
    float torque = 0.0f;               // computed: motor torque last applied, N·m
    float steerWheelAngle = 0.0f;      // computed: steering-wheel mesh angle about its up axis
    float steerWheelRotateFactor = 1.0f; // per second: how fast the mesh closes on its target
    bool braked = false;               // computed: the hand brake holds
    engine::Ref<physics::WheelCollider> WheelFrontRight, WheelFrontLeft, WheelRearRight, WheelRearLeft;
    engine::Ref<engine::SceneObject> wheelFR, wheelFL, wheelRR, wheelRL; // visible wheel meshes

    void on_created() override;
    void on_first_frame() override;
    void on_frame() override;
    void on_physics_step() override;

    // Read-only views of the private state, for the vehicle's effects and for tests.
    float current_speed() const { return speed; } // km/h, never negative
    // +1 while the body moves forward along its own axis (or stands), -1 while it backs.
    float motion_direction() const { return motionDirection; }
    int camera_index() const { return i; }

    // Full-lock steering angle (degrees) at `speed_kmh` for the given limits.
    static float steer_limit(float speed_kmh, float low_angle, float high_angle, float lowest_speed_ms);

private:
    void switch_camera();
    void drive();
    void steer();
    void hand_brake();
    void place_wheels();
    physics::Rigidbody* body() const;

    float speed = 0.0f;
    // Which way `speed` points along the body's forward axis: drag must work against the
    // motion, and `speed` itself has no sign (a reversing vehicle would be pushed on by
    // its own drag).
    float motionDirection = 1.0f;
    float oldAngle = 0.0f, newAngle = 0.0f;
    float timer = 0.0f;
    float angleChangeTimer = 0.0f;
    float steerwheelOffset = 0.0f;
    int i = 0;
    engine::Quat rot{};
};
