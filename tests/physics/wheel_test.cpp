/*
 * Drives a four-wheeled car on a flat floor and checks suspension, engine, brakes, steering and
 * free spin. Car builds the body and parents a wheel collider to it at each corner, but runs no
 * frame, so a test can still change the setup first. Tests set torques and angle through drive(),
 * which stay in force until the next call, and then let the world run and read speed, heading and
 * wheel state.
 */
#include <array>

#include "physics/physics_fixture.h"
#include "platform/physics/wheel_collider.h"

namespace {

using engine::Vec3;
using physicstest::PhysicsWorld;

// A 1200 kg box with four wheels, facing +z, dropped just above a flat floor.
struct Car : PhysicsWorld {
    engine::SceneObject* car = nullptr;
    physics::Rigidbody* body = nullptr;
    std::array<physics::WheelCollider*, 4> wheels{};

    Car() {
        floor(500);
        car = &box("car", {0, 1.0f, 0}, {1.8f, 0.5f, 4.0f});
        body = car->add_component<physics::Rigidbody>();
        body->mass = 1200.0f;
        body->center_of_mass = {0, -0.2f, 0};
        // The order matters to drive(): 0 and 1 are the front wheels, which steer, and 2 and 3 the
        // rear ones, which are driven. Even indices are on the -x side.
        const Vec3 mounts[4] = {{-0.9f, -0.1f, 1.4f}, {0.9f, -0.1f, 1.4f},
                                {-0.9f, -0.1f, -1.4f}, {0.9f, -0.1f, -1.4f}};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& o = object("wheel" + std::to_string(i));
            o.transform().set_parent(&car->transform(), false);
            o.transform().set_local_position(mounts[i]);
            wheels[i] = o.add_component<physics::WheelCollider>();
        }
    }
    // The part of the velocity along the car's heading, so sliding sideways does not count and
    // rolling backwards is negative.
    float speed() const { return engine::dot(body->velocity(), car->transform().forward()); }
    void drive(float motor, float brake, float steer) {
        for (int i = 0; i < 4; ++i) {
            wheels[i]->motor_torque = i >= 2 ? motor : 0.0f; // rear wheel drive
            wheels[i]->brake_torque = brake;
            wheels[i]->steer_angle = i < 2 ? steer : 0.0f;
        }
    }
};

TEST(PhysicsWheels, ABodySettlesOnItsSuspension) {
    Car w;
    w.run(3.0);
    float total = 0.0f;
    for (auto* wheel : w.wheels) {
        physics::WheelHit hit;
        ASSERT_TRUE(wheel->get_ground_hit(hit));
        EXPECT_GT(wheel->compression(), 0.05f);
        EXPECT_LT(wheel->compression(), 0.95f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-3f);
        EXPECT_NEAR(hit.point.y, 0.0f, 0.01f);
        EXPECT_EQ(hit.collider, w.engine.find("floor")->get_component<physics::Collider>());
        total += hit.force;
        Vec3 p;
        engine::Quat r;
        wheel->get_world_pose(p, r);
        EXPECT_NEAR(p.y, wheel->radius, 0.01f); // the wheel's centre sits a radius up
    }
    // At rest the four wheels together must carry the car's weight, 1200 * 9.81 = 11772 N, within
    // 5 percent.
    EXPECT_NEAR(total, 1200.0f * 9.81f, 1200.0f * 9.81f * 0.05f);
    EXPECT_LT(w.body->velocity().length(), 0.05f);
    // The body hangs on its wheels: its box stays clear of the floor.
    EXPECT_GT(w.car->transform().position().y - 0.25f, 0.1f);
}

TEST(PhysicsWheels, TorqueDrivesBrakesStopAndSteeringTurns) {
    Car w;
    // Lets the car drop and settle before any torque is applied.
    w.run(2.0);
    w.drive(800.0f, 0.0f, 0.0f);
    w.run(4.0);
    const float cruising = w.speed();
    EXPECT_GT(cruising, 5.0f);
    EXPECT_LT(cruising, 30.0f);
    EXPECT_NEAR(w.car->transform().position().x, 0.0f, 0.2f); // straight ahead
    EXPECT_GT(w.wheels[2]->rpm(), 0.0f);
    // Turns per minute times 2 pi / 60 is radians per second, and times the radius the speed of
    // the tread. The fifth allowed leaves room for the driven wheel to slip.
    EXPECT_NEAR(w.wheels[2]->rpm() * 2.0f * engine::kPi / 60.0f * w.wheels[2]->radius, cruising,
                cruising * 0.2f);

    // Steering right turns the heading towards +x.
    w.drive(400.0f, 0.0f, 20.0f);
    w.run(2.0);
    EXPECT_GT(w.car->transform().forward().x, 0.2f);
    EXPECT_GT(w.car->transform().position().x, 1.0f);

    w.drive(0.0f, 3000.0f, 0.0f);
    w.run(6.0);
    // The whole velocity, not speed(), so that a car still sliding sideways would fail.
    EXPECT_LT(w.body->velocity().length(), 0.1f);
    for (auto* wheel : w.wheels) EXPECT_NEAR(wheel->rpm(), 0.0f, 1.0f);
    EXPECT_GT(w.car->transform().up().y, 0.99f); // on its wheels
}

TEST(PhysicsWheels, AWheelInTheAirSpinsFreely) {
    Car w;
    // Ten metres up and without gravity, the wheels stay out of reach of the floor throughout the
    // run.
    w.car->transform().set_position({0, 10, 0});
    w.body->use_gravity = false;
    w.drive(100.0f, 0.0f, 0.0f);
    w.run(0.5);
    physics::WheelHit hit;
    EXPECT_FALSE(w.wheels[3]->get_ground_hit(hit));
    EXPECT_FLOAT_EQ(w.wheels[3]->compression(), 0.0f);
    // Wheel 3 is driven and has no ground to hold it back. Wheel 0 gets no torque and must not
    // turn along with it.
    EXPECT_GT(w.wheels[3]->rpm(), 10.0f);
    EXPECT_FLOAT_EQ(w.wheels[0]->rpm(), 0.0f);
}

} // namespace
