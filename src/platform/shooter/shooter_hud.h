#pragma once
// The on-foot HUD: a crosshair whose gap shows the current spread, a hit marker (red for a
// head hit), the ammunition counter, the weapon's name, grenades and health, and the scope
// picture while a scoped weapon is on the sights in first person. Drawn in the immediate
// GUI pass in screen pixels; hidden while the player is dead or the game is paused.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace render {
class Camera;
}

namespace shooter {

class IronSights;
class MouseLook;
class PlayerController;
class WeaponInventory;

class ShooterHud : public engine::Component {
public:
    engine::Ref<PlayerController> player;
    engine::Ref<WeaponInventory> inventory;
    float scale = 1.0f; // of every size, on top of the screen's height / 720

    void on_first_frame() override;
    void on_gui() override;

private:
    engine::Ref<IronSights> sights_;
    engine::Ref<MouseLook> look_;
    engine::Ref<render::Camera> camera_;
    char ammo_text_[32] = {};
    char health_text_[32] = {};
};

} // namespace shooter
