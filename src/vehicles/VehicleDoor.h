#pragma once
// Getting in and out of a vehicle. The door sits on the vehicle body: the soldier uses it
// (the use key, a pad button, or the touch "GET IN" button that shows while the soldier is
// within `reach` of the door) and the vehicle's driver object becomes the active player
// character through GameManager.SwitchPlayer. The driver object (VehicleDriver) does the
// hand-over, whoever switched; it tells the door, which switches the rig on foot. While
// driving, the use press stands the soldier beside the door and switches back to him.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"
#include "platform/shooter/usable.h"

class CameraControl;
class VehicleDriver;
class car;
namespace shooter {
class CameraAnimation;
class MouseLook;
}

class VehicleDoor : public shooter::Usable {
public:
    engine::Ref<car> vehicle;
    engine::Ref<VehicleDriver> driver; // the vehicle's driver object, player `driverIndex`
    int driverIndex = 1;  // the vehicle's driver object among the level's player characters
    int soldierIndex = 0; // the soldier on foot among them
    engine::Ref<engine::SceneObject> soldier;   // his root object, placed beside the door on leaving
    engine::Ref<engine::SceneObject> doorPoint; // where he stands on leaving (a child of the vehicle)
    engine::Ref<engine::SceneObject> useButton; // the touch "GET IN" button, shown when near
    float reach = 4.0f;          // metres from the door point at which the button shows
    float maxLeaveSpeed = 12.0f; // km/h above which the driver stays in
    // Switched off while driving, on again on leaving: the rig on foot and its look, which
    // would fight the vehicle's cameras over the main camera.
    engine::Ref<CameraControl> footCamera;
    engine::Ref<shooter::MouseLook> footLook;
    engine::Ref<shooter::CameraAnimation> footCameraAnimation;
    // Hidden while driving: what hangs on the main camera on foot (the gun in hand).
    std::vector<engine::Ref<engine::SceneObject>> hideWhileDriving;

    void on_created() override;
    void on_use(shooter::PlayerController& player) override;
    void on_frame() override;

    void get_in();
    // False (and nothing changes) while the vehicle is too fast to leave.
    bool get_out();
    bool driving() const { return driving_; }
    // From the driver object as it is activated or deactivated.
    void set_driving(bool on);

private:
    void set_on_foot(bool on);
    bool driving_ = false;
    long long switched_frame_ = -1; // the frame of the last getting in or out
};
