/*
 * Builds vehicles from the shared fixture, scripts the driver's axes, buttons and keys, steps
 * frames, and reads back the drive component and the wheel colliders. Input has to be set before
 * the frame that should act on it. Table cases pin the speed ahead of a frame so that a result
 * belongs to one known speed, while the settling, reversing and uncontrolled cases let the physics
 * run for seconds. Wheels 0 and 1 are the front pair, 2 and 3 the rear pair.
 */
#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"

#include "vehicles/vehicle_fixture.h"

namespace {

using vehicletest::Vehicle;

// Expected torque is throttle times 1000, with a drag of 0.2 times the squared km/h working
// against the motion. Reverse throttle counts only below 20 km/h: half reverse at 15 km/h forwards
// gives -500 - 45 = -545, while full reverse at 25 km/h leaves just the drag of -125.
TEST(CarDrive, MotorTorqueFromThrottleSpeedAndDrag) {
    struct Case {
        const char* name;
        float vertical, kmh; // kmh < 0: backing up
        bool four_wheel;
        float expected; // rear (and, with four-wheel drive, front) motor torque
    };
    const Case cases[] = {
        {"full throttle from rest", 1.0f, 0.0f, false, 1000.0f},
        {"coasting pays the drag", 0.0f, 30.0f, false, -0.2f * 900.0f},
        {"reverse above 20 km/h only brakes by drag", -1.0f, 25.0f, false, -0.2f * 625.0f},
        {"reverse below 20 km/h drives backwards", -0.5f, 15.0f, false, -500.0f - 0.2f * 225.0f},
        {"four-wheel drive feeds the front too", 1.0f, 10.0f, true, 1000.0f - 0.2f * 100.0f},
        // Backing up, drag works the other way: against the motion, never with it.
        {"coasting backwards pays the drag forwards", 0.0f, -30.0f, false, 0.2f * 900.0f},
        {"reverse while backing below 20 km/h", -1.0f, -15.0f, false, -1000.0f + 0.2f * 225.0f},
        {"reverse while backing above 20 km/h only drag", -1.0f, -25.0f, false, 0.2f * 625.0f},
        {"throttle while backing fast", 1.0f, -25.0f, false, 1000.0f + 0.2f * 625.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vehicle v(false);
        v.drive->fourWheelDrive = c.four_wheel;
        input::set_scripted_axis("Vertical", c.vertical);
        // The speed is set again ahead of each frame, since the torque and drag of the previous
        // one may have changed it.
        for (int i = 0; i < 3; ++i) {
            v.hold_speed(c.kmh);
            v.frame();
        }
        EXPECT_NEAR(v.drive->current_speed(), std::fabs(c.kmh), 0.05f); // never negative
        // The tolerance has to cover the one allowed on speed: 0.05 km/h too much at 30 km/h
        // changes the drag by about 0.6.
        EXPECT_NEAR(v.drive->torque, c.expected, 1.0f);
        EXPECT_NEAR(v.wheels[2]->motor_torque, c.expected, 1.0f);
        EXPECT_NEAR(v.wheels[3]->motor_torque, c.expected, 1.0f);
        // Torque is not shared out between the axles. In the four-wheel row the front wheel gets
        // the same 980 as the rear ones, and with rear drive it gets none.
        EXPECT_NEAR(v.wheels[0]->motor_torque, c.four_wheel ? c.expected : 0.0f, 1.0f);
    }
}

TEST(CarDrive, FullThrottleSettlesWhereDragMeetsTheMotor) {
    Vehicle v;
    input::set_scripted_axis("Vertical", 1.0f);
    v.run(22.0);
    // sqrt(1000 / 0.2) = 70.7 km/h; rolling resistance keeps it a little lower.
    EXPECT_NEAR(v.drive->current_speed(), 70.7f, 4.0f);
    // The two tolerances match: at 66.7 km/h, the lower end allowed above, the drag is about 890,
    // which is 110 short of the motor's 1000.
    EXPECT_NEAR(v.drive->Fdrag, v.drive->maxTorque, 120.0f);
    EXPECT_NEAR(v.body_object->transform().position().x, 0.0f, 0.5f); // straight ahead
}

TEST(CarDrive, FullReverseStaysNearTheReverseLimit) {
    Vehicle v;
    input::set_scripted_axis("Vertical", -1.0f);
    float fastest = 0.0f;
    for (int second = 0; second < 20; ++second) {
        v.run(1.0);
        // Speed is read at the end of a second, so the first reading that counts is the one after
        // six seconds.
        if (second >= 5) fastest = std::max(fastest, v.drive->current_speed());
    }
    // Backing at about 20 km/h, not running away (the drag used to push it on to 155 km/h).
    EXPECT_GT(fastest, 15.0f);
    // Above 20 km/h the reverse throttle gives no torque and drag slows the vehicle, so the speed
    // should hover near that limit.
    EXPECT_LT(fastest, 30.0f);
    // Sixty metres in twenty seconds is an average of 3 m/s, or 10.8 km/h, so the vehicle must
    // have kept backing and not only twitched.
    EXPECT_LT(v.body_object->transform().position().z, -60.0f);
    // The speed carries no sign, so the direction has to be checked separately.
    EXPECT_EQ(v.drive->motion_direction(), -1.0f);
    // Let go: it coasts to a stop instead of speeding up backwards.
    const float released_at = v.drive->current_speed();
    input::set_scripted_axis("Vertical", 0.0f);
    v.run(15.0);
    EXPECT_LT(v.drive->current_speed(), released_at * 0.5f);
}

TEST(CarDrive, SteeringLockFallsWithSpeed) {
    struct Case {
        float kmh, lock;
    };
    // 32 degrees at rest, falling linearly to 1 degree at 45 m/s (162 km/h), then level.
    const Case cases[] = {{0, 32.0f}, {81, 16.5f}, {162, 1.0f}, {250, 1.0f}};
    // The speed goes in as km/h but the last argument is in m/s. 81 km/h is 22.5 m/s, half of 45,
    // so the lock is 32 - 31 / 2 = 16.5 degrees.
    for (const Case& c : cases) EXPECT_NEAR(car::steer_limit(c.kmh, 32, 1, 45), c.lock, 1e-3f) << c.kmh;

    Vehicle v(false);
    v.drive->steerWheelRotateFactor = 10.0f; // one 0.1 s frame closes the whole distance
    input::set_scripted_axis("Horizontal", 1.0f);
    v.frames(2);
    EXPECT_FLOAT_EQ(v.wheels[0]->steer_angle, 32.0f);
    EXPECT_FLOAT_EQ(v.wheels[1]->steer_angle, 32.0f);
    EXPECT_FLOAT_EQ(v.wheels[2]->steer_angle, 0.0f);
    // At standstill the driver's random offset is 0: the mesh turns to 10 x 32 degrees.
    EXPECT_FLOAT_EQ(v.drive->steerWheelAngle, 320.0f);
    // Compared as rotations and not as angles, because 320 and -40 degrees are the same pose.
    const engine::Quat expected = engine::Quat::euler(0, 320, 0);
    EXPECT_NEAR(engine::angle(v.drive->steerWheel->transform().local_rotation(), expected), 0.0f, 0.1f);
}

TEST(CarDrive, SteeringWheelMeshApproachesItsTargetByTheFrameFraction) {
    Vehicle v(false);
    v.drive->steerWheelRotateFactor = 2.0f; // 0.1 s frames: a fifth of the way each frame
    input::set_scripted_axis("Horizontal", 1.0f);
    v.frame(); // the first frame starts the component and steers once
    EXPECT_NEAR(v.drive->steerWheelAngle, 320.0f * 0.2f, 0.01f);
    v.frame();
    // The second step covers a fifth of what is left: 64 + 0.2 x 256 = 115.2 degrees.
    EXPECT_NEAR(v.drive->steerWheelAngle, 320.0f * (1.0f - 0.8f * 0.8f), 0.01f);
}

// Two things brake: the hand brake at speed, even under full throttle, and having no input below 1
// km/h. The limit is strict, so 0.99 km/h holds and 1.0 rolls. Throttle at rest must not brake, or
// the vehicle could not pull away cleanly.
TEST(CarHandBrake, BrakeTorqueAndRearLightsFollowTheBrake) {
    struct Case {
        const char* name;
        bool jump;
        float vertical, kmh;
        bool four_wheel;
        bool braked;
    };
    const Case cases[] = {
        {"no input below 1 km/h holds the vehicle", false, 0.0f, 0.99f, false, true},
        {"no input at 1 km/h rolls on", false, 0.0f, 1.0f, false, false},
        {"throttle at rest does not brake", false, 0.5f, 0.0f, false, false},
        {"hand brake at speed brakes the rear", true, 1.0f, 40.0f, false, true},
        {"four-wheel drive brakes all four", true, 1.0f, 40.0f, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Vehicle v(false);
        v.drive->fourWheelDrive = c.four_wheel;
        input::set_scripted_axis("Vertical", c.vertical);
        input::set_scripted_button("Jump", c.jump);
        for (int i = 0; i < 3; ++i) {
            v.hold_speed(c.kmh);
            v.frame();
        }
        EXPECT_EQ(v.drive->braked, c.braked);
        const float rear = c.braked ? 1000.0f : 0.0f;
        // The front wheels brake only with four-wheel drive; the rear ones brake in either mode.
        const float front = c.braked && c.four_wheel ? 1000.0f : 0.0f;
        EXPECT_FLOAT_EQ(v.wheels[2]->brake_torque, rear);
        EXPECT_FLOAT_EQ(v.wheels[3]->brake_torque, rear);
        EXPECT_FLOAT_EQ(v.wheels[0]->brake_torque, front);
        EXPECT_FLOAT_EQ(v.wheels[1]->brake_torque, front);
        // The rear lights show the brake through their alpha alone: 1 while braked, 0.5 otherwise.
        EXPECT_FLOAT_EQ(v.light_tint(0).a, c.braked ? 1.0f : 0.5f);
        EXPECT_FLOAT_EQ(v.light_tint(1).a, c.braked ? 1.0f : 0.5f);
    }
}

TEST(CarHandBrake, ReleasingClearsTheBrakeOnAllFourWheels) {
    Vehicle v(false);
    v.drive->fourWheelDrive = true;
    input::set_scripted_axis("Vertical", 1.0f);
    input::set_scripted_button("Jump", true);
    v.hold_speed(40);
    v.frames(2);
    // Without this the final check could pass on front wheels that had never been braked.
    ASSERT_FLOAT_EQ(v.wheels[0]->brake_torque, 1000.0f);
    v.drive->fourWheelDrive = false; // release clears the front as well, whatever the drive
    input::set_scripted_button("Jump", false);
    // Throttle is still full here, so the hold for a vehicle without input cannot put the brake
    // back on.
    v.hold_speed(40);
    v.frames(2);
    for (auto* w : v.wheels) EXPECT_FLOAT_EQ(w->brake_torque, 0.0f);
}

TEST(CarCameras, CyclingShowsTheHandsOnlyInTheInteriorView) {
    Vehicle v(false, 3);
    v.frame();
    EXPECT_TRUE(v.drive->cams[0]->active_self());
    EXPECT_FALSE(v.drive->cams[1]->active_self());
    EXPECT_FALSE(v.drive->cams[2]->active_self());
    EXPECT_FALSE(v.drive->hands->active_self());
    // One frame with the key down and one with it up, so the next call is a new press and moves on
    // by one camera.
    auto press_camera = [&] {
        input::set_scripted_key(input::Key::C, true);
        v.frame();
        input::set_scripted_key(input::Key::C, false);
        v.frame();
    };
    press_camera();
    EXPECT_EQ(v.drive->camera_index(), 1);
    EXPECT_TRUE(v.drive->hands->active_self());
    EXPECT_FALSE(v.drive->cams[0]->active_self());
    EXPECT_TRUE(v.drive->cams[1]->active_self());
    // The interior view pins the main camera to the interior camera, every frame.
    EXPECT_NEAR(engine::distance(v.main_camera->transform().position(), v.drive->cams[1]->transform().position()), 0.0f,
                1e-3f);
    press_camera();
    EXPECT_EQ(v.drive->camera_index(), 2);
    EXPECT_FALSE(v.drive->hands->active_self());
    // The third press wraps from the last camera back to the first.
    press_camera();
    EXPECT_EQ(v.drive->camera_index(), 0);
    EXPECT_TRUE(v.drive->cams[0]->active_self());
}

TEST(CarCameras, OneCameraStaysOnAndKeepsTheHandsHidden) {
    Vehicle v(false, 1);
    v.frame();
    input::set_scripted_key(input::Key::C, true);
    v.frame();
    // With a single camera the next index wraps to 0 again, so the press must not switch off the
    // only view.
    EXPECT_EQ(v.drive->camera_index(), 0);
    EXPECT_TRUE(v.drive->cams[0]->active_self());
    EXPECT_FALSE(v.drive->hands->active_self());
}

TEST(CarCameras, WithoutAMainCameraTheSwitchOnlyLogs) {
    Vehicle v(false);
    v.engine.destroy(*v.main_camera);
    v.frame();
    // Capture starts after the camera is gone and a frame has passed, so the count covers just the
    // frame with the key press.
    engine::LogCapture log;
    input::set_scripted_key(input::Key::C, true);
    v.frame();
    EXPECT_EQ(v.drive->camera_index(), 0);
    EXPECT_EQ(log.count("please add a camera to the scene with tag 'MainCamera' "), 1);
}

TEST(CarDrive, NotControlledIgnoresInputButKeepsWheelsAndLights) {
    Vehicle v;
    v.drive->controlled = false;
    input::set_scripted_axis("Vertical", 1.0f);
    v.run(2.0);
    EXPECT_FLOAT_EQ(v.wheels[2]->motor_torque, 0.0f);
    EXPECT_FLOAT_EQ(v.drive->current_speed(), 0.0f);
    // The visible wheels still follow their colliders.
    engine::Vec3 p;
    engine::Quat r;
    // Fills both the position and the rotation; only the position is compared with the visible
    // wheel.
    v.wheels[0]->get_world_pose(p, r);
    EXPECT_NEAR(engine::distance(v.drive->wheelFL->transform().position(), p), 0.0f, 1e-4f);
}

} // namespace
