/*
 * Hands a vehicle between parked and driven as its driver object is enabled and disabled. Enabling
 * first moves the body to any new placement, then sets `controlled`, tells the door and lays out
 * the touch buttons; disabling parks the car before telling the door. With no vehicle set, both do
 * nothing.
 */
#include "vehicles/VehicleDriver.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "vehicles/DrivingTouchPlaces.h"
#include "vehicles/VehicleDoor.h"
#include "vehicles/car.h"

namespace {

// A placement shows as a driver object away from the body's origin; rounding in the
// parent's inverse leaves far less than this.
constexpr float kPlacedDistance = 1e-3f; // metres
constexpr float kPlacedAngle = 0.05f;    // degrees

} // namespace

void VehicleDriver::park(car& c) {
    c.controlled = false;
    for (physics::WheelCollider* w : {c.WheelFrontLeft.get(), c.WheelFrontRight.get(), c.WheelRearLeft.get(),
                                      c.WheelRearRight.get()})
        if (w) {
            w->motor_torque = 0.0f;
            w->steer_angle = 0.0f;
            // Nothing here releases the brake again; enabling only sets `controlled`.
            w->brake_torque = c.maxBrakeTorque;
        }
}

bool VehicleDriver::follow_placement() {
    if (!vehicle) return false;
    engine::Transform& self = transform();
    const bool placed = self.local_position().length() > kPlacedDistance ||
                        engine::angle(self.local_rotation(), engine::Quat{}) > kPlacedAngle;
    if (!placed) return false;
    // Read before the body moves: the driver object is its child, so its world pose shifts with
    // it.
    const engine::Vec3 at = self.position();
    const engine::Quat facing = self.rotation();
    vehicle->transform().set_position_and_rotation(at, facing);
    // Back to the origin, or the next call would move the body again: an offset of 2 m would add 2
    // m each frame while the door polls this.
    self.set_local_position({});
    self.set_local_rotation(engine::Quat{});
    if (auto* rb = vehicle->object().get_component<physics::Rigidbody>()) {
        // Speed from before the move would otherwise carry the body off its new place.
        rb->set_velocity({});
        rb->set_angular_velocity({});
    }
    return true;
}

void VehicleDriver::on_enabled() {
    if (!vehicle) return;
    follow_placement();
    vehicle->controlled = true;
    if (door) door->set_driving(true);
    // The driving layout starts with the player's places.
    apply_driving_touch_places();
}

void VehicleDriver::on_disabled() {
    if (!vehicle) return;
    park(*vehicle);
    if (door) door->set_driving(false);
}

IRONCONVOY_COMPONENT(VehicleDriver) {
    type.field("vehicle", &VehicleDriver::vehicle).field("door", &VehicleDriver::door);
}
