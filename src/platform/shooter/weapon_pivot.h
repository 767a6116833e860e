#pragma once
// The holder of the weapons inside the weapon root. With dead-zone (free-aim) zooming on,
// turning while on the sights first moves the gun inside a small zone of the view and
// turns the view only at its edge; the pause menu toggles it.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace shooter {

class MouseLook;
class PlayerController;

class WeaponPivot : public engine::Component {
public:
    bool dead_zone_zooming = false;
    float dead_zone_degrees = 6.0f;
    engine::Ref<MouseLook> look;
    engine::Ref<PlayerController> controller;

    engine::Vec2 free_aim{}; // degrees the gun points away from the view's centre

    // Returns the new state.
    bool toggle_dead_zone();
    void on_first_frame() override;
    void on_after_frame() override;
};

} // namespace shooter
