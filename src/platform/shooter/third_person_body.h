#pragma once
// The player seen from outside: shows the soldier body (a procedural soldier rig with an
// Animator) while the camera is in third person, hides the first-person view model, plays
// idle, walk, run and shoot from what the walker and the weapon do, and puts the current
// weapon's model in the soldier's hands. A body with a HeldGunPose (the soldier asked for
// it) is told each frame whether the player aims, sprints, where the view is pitched and
// when the gun last fired, so it shoulders, carries or readies the gun.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace anim {
class Animator;
}

namespace shooter {

class HeldGunPose;
class MouseLook;
class PlayerController;
class PlayerWalker;
class WeaponInventory;

class ThirdPersonBody : public engine::Component {
public:
    engine::Ref<engine::SceneObject> body;       // the soldier, with its Animator
    engine::Ref<engine::SceneObject> view_model; // first-person weapons, hidden in third person
    std::vector<engine::Ref<engine::SceneObject>> hand_guns; // by inventory slot, in the right hand
    engine::Ref<MouseLook> look;
    engine::Ref<WeaponInventory> inventory;
    float run_speed = 5.0f; // m/s from which the body runs rather than walks

    // Written by the camera rig: the player always faces where the camera looks.
    bool constant_looking = false;
    float first_person_switch_time = -10.0f; // scaled clock of the last return to first person
    bool shown = false;
    int anim_state = 0; // 0 idle, 1 walk, 2 run, 3 shooting

    void on_first_frame() override;
    void on_after_frame() override;

private:
    engine::Ref<PlayerWalker> walker_;
    engine::Ref<PlayerController> controller_;
    engine::Ref<HeldGunPose> pose_;
    engine::Ref<anim::Animator> animator_;
    int gun_shown_ = -2;
};

} // namespace shooter
