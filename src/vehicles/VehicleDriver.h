#pragma once
// The vehicle's driver: the object that stands for the vehicle among the level's player
// characters. It is a child of the vehicle body at the body's origin, inactive until the
// vehicle is played. Whoever switches the player (the level controller at its start or on
// a scene event, or the vehicle's door) only activates and deactivates it; this component
// does the hand-over:
// - activated: the vehicle is driven (`controlled`), the rig on foot of the vehicle's door
//   is switched off, and if a spawn point placed the driver object, the vehicle moves
//   there (the driver object goes back to the body's origin);
// - deactivated: the vehicle is parked (no drive, every wheel braked) and ignores the
//   walking keys, which drive it otherwise ("Vertical" and "Horizontal" are theirs too),
//   and the rig on foot is switched back on.
// A driver object placed while inactive (a level's secondary spawn) is followed by the
// vehicle's door, which runs every frame.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class car;
class VehicleDoor;

class VehicleDriver : public engine::Component {
public:
    engine::Ref<car> vehicle;
    engine::Ref<VehicleDoor> door; // optional: its rig on foot is switched with the driver

    void on_enabled() override;
    void on_disabled() override;

    // Moves the vehicle to where the driver object was put, if it was moved off the body's
    // origin; true if it was. The vehicle comes to rest there.
    bool follow_placement();
    // No drive, every wheel braked, input ignored.
    static void park(car& vehicle);
};
