#pragma once
// A small range for the kit's tests: a floor, the player on foot with every kit component,
// the camera rig (pivot with mouse look and camera animation, camera with CameraControl),
// a weapon root with an inventory, and helpers to hold input, add walls and targets and
// step frames on a virtual clock of 1/64 s (exact in binary, so timings land on frames).

#include <gtest/gtest.h>

#include "camera/CameraControl.h"
#include "physics/physics_fixture.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/shooter/camera_animation.h"
#include "platform/shooter/gun_sway.h"
#include "platform/shooter/iron_sights.h"
#include "platform/shooter/layers.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/practice_target.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"

namespace rangetest {

class Range : public physicstest::PhysicsWorld {
public:
    static constexpr double kStep = 1.0 / 64.0;

    input::InputSystem input_system{engine};
    engine::SceneObject* player = nullptr;
    physics::CharacterController* body = nullptr;
    shooter::PlayerController* controller = nullptr;
    shooter::PlayerInput* input = nullptr;
    shooter::PlayerWalker* walker = nullptr;
    shooter::IronSights* sights = nullptr;
    engine::SceneObject* pivot = nullptr;
    shooter::MouseLook* look = nullptr;
    engine::SceneObject* camera = nullptr;
    CameraControl* rig = nullptr;
    engine::SceneObject* weapon_root = nullptr;
    shooter::WeaponInventory* inventory = nullptr;

    // `weapons`: how many plain hitscan weapons to give the inventory (slot 0 first).
    explicit Range(int weapons = 1);
    ~Range();

    // A weapon in the next slot, owned, with the given tuning applied by the caller.
    shooter::Weapon& add_weapon(const char* name);
    // A target standing at `position` (feet), body on layer 9 and head on layer 12.
    shooter::PracticeTarget& target(engine::Vec3 position, float hit_points = 100.0f);
    // Runs the first frames so every component has started.
    void start();

    void step(int frames = 1) { frames_(frames); }
    void seconds(double s) { step(static_cast<int>(s / kStep + 0.5)); }
    float now() const { return static_cast<float>(const_cast<Range*>(this)->engine.time().time()); }

    void hold(const char* button, bool held = true) { input::set_scripted_button(button, held); }
    // Holds the button for one frame and lets go.
    void tap(const char* button) {
        hold(button);
        step();
        hold(button, false);
    }
    void axis(const char* name, float value) { input::set_scripted_axis(name, value); }

private:
    void frames_(int n) {
        for (int i = 0; i < n; ++i) frame(kStep);
    }
};

} // namespace rangetest
