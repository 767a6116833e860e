#pragma once
// A small vehicle for the tests: a 1200 kg box on four wheel colliders with a car, two
// rear lights with their own material, three cameras, a hands object and a steering wheel,
// over a floor (or floating without gravity, to hold a chosen speed), with a main camera.
// Input is scripted and released when the fixture goes.

#include <array>

#include "physics/physics_fixture.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/mesh_renderer.h"
#include "vehicles/car.h"

namespace vehicletest {

class Vehicle : public physicstest::PhysicsWorld {
public:
    input::InputSystem input_system{engine};
    engine::SceneObject* body_object = nullptr;
    physics::Rigidbody* body = nullptr;
    car* drive = nullptr;
    std::array<physics::WheelCollider*, 4> wheels{}; // FL, FR, RL, RR
    engine::SceneObject* main_camera = nullptr;

    // `on_floor` false: no floor and no gravity, so a velocity set on the body stays.
    explicit Vehicle(bool on_floor = true, int cameras = 3) {
        input::reset_input();
        engine.add_system(&input_system);
        main_camera = &object("Main Camera");
        main_camera->set_tag("MainCamera");
        if (on_floor) floor(600);
        engine::ConstructionBatch batch(engine);
        body_object = &box("car", {0, on_floor ? 1.0f : 50.0f, 0}, {1.8f, 0.5f, 4.0f});
        body = body_object->add_component<physics::Rigidbody>();
        body->mass = 1200.0f;
        body->use_gravity = on_floor;
        drive = body_object->add_component<car>();
        const engine::Vec3 mounts[4] = {{-0.9f, -0.1f, 1.4f}, {0.9f, -0.1f, 1.4f}, {-0.9f, -0.1f, -1.4f}, {0.9f, -0.1f, -1.4f}};
        const char* names[4] = {"FL", "FR", "RL", "RR"};
        for (int i = 0; i < 4; ++i) {
            engine::SceneObject& o = child(std::string("wheel") + names[i], mounts[i]);
            wheels[static_cast<std::size_t>(i)] = o.add_component<physics::WheelCollider>();
        }
        drive->WheelFrontLeft = wheels[0];
        drive->WheelFrontRight = wheels[1];
        drive->WheelRearLeft = wheels[2];
        drive->WheelRearRight = wheels[3];
        drive->wheelFL = &child("meshFL", {});
        drive->wheelFR = &child("meshFR", {});
        drive->wheelRL = &child("meshRL", {});
        drive->wheelRR = &child("meshRR", {});
        for (const char* n : {"lightL", "lightR"}) {
            engine::SceneObject& l = child(n, {0, 0, -2});
            l.add_component<render::MeshRenderer>()->mesh_name = "box";
            drive->backLights.push_back(&l);
        }
        for (int i = 0; i < cameras; ++i) drive->cams.push_back(&child("cam" + std::to_string(i), {0, 1.0f + static_cast<float>(i), -1.0f}));
        drive->hands = &child("hands", {});
        drive->steerWheel = &child("steerWheel", {-0.4f, 0.5f, 0.8f});
        drive->centerOfMass = &child("com", {0, -0.2f, 0});
    }
    ~Vehicle() {
        engine.remove_system(&input_system);
        input::reset_input();
    }

    engine::SceneObject& child(const std::string& name, engine::Vec3 local) {
        engine::SceneObject& o = object(name);
        o.transform().set_parent(&body_object->transform(), false);
        o.transform().set_local_position(local);
        return o;
    }
    engine::Color light_tint(int i) const {
        return drive->backLights[static_cast<std::size_t>(i)]->get_component<render::MeshRenderer>()->material()->get_color(
            "_TintColor");
    }
    // Moves the floating body at `kmh` along its forward; the next physics step reads it.
    void hold_speed(float kmh) { body->set_velocity({0, 0, kmh / 3.6f}); }
};

} // namespace vehicletest
