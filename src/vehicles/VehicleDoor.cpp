#include "vehicles/VehicleDoor.h"

#include "camera/CameraControl.h"
#include "core/GameManager.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/shooter/camera_animation.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_walker.h"
#include "vehicles/DrivingTouchPlaces.h"
#include "vehicles/VehicleDriver.h"
#include "vehicles/car.h"

void VehicleDoor::set_on_foot(bool on) {
    if (footCamera) footCamera->set_enabled(on);
    if (footLook) footLook->set_enabled(on);
    if (footCameraAnimation) footCameraAnimation->set_enabled(on);
    for (const auto& o : hideWhileDriving)
        if (o) o->set_active(on);
}

void VehicleDoor::on_created() {
    // Nobody drives a vehicle whose driver object is not played: it must not take the
    // walking keys, whatever `controlled` the scene left it with.
    if (vehicle && driver && !driver->active_and_enabled()) VehicleDriver::park(*vehicle);
    // One place for every vehicle's button, clear of the on-foot kit's buttons.
    if (useButton) place_get_in_button(*useButton);
}

void VehicleDoor::set_driving(bool on) {
    if (driving_ == on) return;
    driving_ = on;
    switched_frame_ = engine::time().frame_count();
    set_on_foot(!on);
    if (on && useButton) useButton->set_active(false);
}

void VehicleDoor::on_use(shooter::PlayerController&) { get_in(); }

void VehicleDoor::get_in() {
    // One press does one thing: the press that got out must not get straight back in.
    if (driving_ || !vehicle || engine::time().frame_count() == switched_frame_) return;
    GameManager::Instance().SwitchPlayer(driverIndex, true);
}

bool VehicleDoor::get_out() {
    if (!driving_ || !vehicle || vehicle->current_speed() > maxLeaveSpeed) return false;
    if (soldier && doorPoint) {
        const engine::Transform& door = doorPoint->transform();
        // Facing the way the vehicle faces, so the first step goes along it, not into it.
        const float yaw = vehicle->transform().euler_angles().y;
        if (auto* walker = soldier->get_component_in_children<shooter::PlayerWalker>(true)) {
            soldier->set_active(true); // the walker places itself only while active
            walker->teleport(door.position(), yaw);
        } else {
            soldier->transform().set_position(door.position());
        }
    }
    GameManager::Instance().SwitchPlayer(soldierIndex, true);
    return !driving_;
}

void VehicleDoor::on_frame() {
    if (driving_) {
        if (engine::time().frame_count() != switched_frame_ && input::get_button_down("Use")) get_out();
        return;
    }
    if (driver) driver->follow_placement(); // a level may have placed the parked vehicle
    if (!soldier || !doorPoint) return;
    // The walker moves the player object under the root, so the feet are where it is.
    const auto* walker = soldier->get_component_in_children<shooter::PlayerWalker>();
    const engine::Vec3 feet = walker ? walker->transform().position() : soldier->transform().position();
    const bool near =
        soldier->active_in_hierarchy() && engine::distance(feet, doorPoint->transform().position()) <= reach;
    if (useButton && useButton->active_self() != near) useButton->set_active(near);
    // Near the door the use press gets in wherever the soldier looks: the use ray from his
    // eyes passes over a jeep's low body.
    if (near && input::get_button_down("Use")) get_in();
}

IRONCONVOY_COMPONENT(VehicleDoor) {
    type.field("vehicle", &VehicleDoor::vehicle)
        .field("driver", &VehicleDoor::driver)
        .field("driverIndex", &VehicleDoor::driverIndex)
        .field("soldierIndex", &VehicleDoor::soldierIndex)
        .field("soldier", &VehicleDoor::soldier)
        .field("doorPoint", &VehicleDoor::doorPoint)
        .field("useButton", &VehicleDoor::useButton)
        .field("reach", &VehicleDoor::reach)
        .field("maxLeaveSpeed", &VehicleDoor::maxLeaveSpeed)
        .field("footCamera", &VehicleDoor::footCamera)
        .field("footLook", &VehicleDoor::footLook)
        .field("footCameraAnimation", &VehicleDoor::footCameraAnimation)
        .field("hideWhileDriving", &VehicleDoor::hideWhileDriving)
        .method("get_in", &VehicleDoor::get_in);
}
