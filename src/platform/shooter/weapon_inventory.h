#pragma once
// The player's weapons, on the weapon root: `weaponOrder` lists them by slot (0 the knife,
// 1 the sidearm, 2..9 the shop's eight guns in the shop's order). Selects by slot or
// next/previous among the owned ones, drives the current weapon, zooms on the aim input,
// and throws grenades with the off hand.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace audio {
class AudioSource;
}

namespace shooter {

class MouseLook;
class PlayerController;
class PlayerInput;
class PlayerWalker;
class ShotEffects;
class Weapon;
struct InputRoles;

class WeaponInventory : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> weaponOrder; // each with a Weapon
    int firstWeapon = 0;        // selected at start
    float switch_seconds = 0.3f; // lowering the old weapon before the new one comes up
    engine::Ref<engine::SceneObject> player; // attacker of our shots; PlayerController, walker and input
    engine::Ref<MouseLook> look;             // recoil goes here
    engine::Ref<ShotEffects> effects;
    engine::Ref<engine::SceneObject> aim_origin; // the camera: shots go where it looks

    // ---- grenades (the off hand) ----
    int grenades = 3;
    int max_grenades = 6;
    float grenade_damage = 120.0f;
    float grenade_radius = 5.0f;   // metres
    float grenade_fuse = 2.2f;     // seconds after the throw
    float grenade_speed = 16.0f;   // m/s at release
    float throw_windup = 0.35f;    // seconds from the press to the release
    engine::Ref<engine::SceneObject> grenade_object; // the thrown grenade (made if empty)

    // ---- state ----
    int current = -1;               // slot of the current weapon
    float weapon_switch_time = -100.0f; // scaled clock of the last selection
    bool offhand_throw_active = false;
    bool grenade_in_flight = false;

    Weapon* current_weapon() const { return current_weapon_; }
    Weapon* weapon_in_slot(int slot) const;
    // Makes `slot` current if it holds an owned weapon; true when it did (or it already was).
    bool select_weapon(int slot);
    bool select_next(int direction); // +1 next, -1 previous owned weapon, wrapping
    void give_all_weapons_and_ammo();
    bool throw_grenade();

    // The aim ray: from the camera, along its forward, starting level with the player's eyes.
    engine::Vec3 aim_position() const;
    engine::Vec3 aim_position(engine::Vec3 aim_direction) const; // when the caller has the direction
    engine::Vec3 aim_direction() const;
    // Where a tracer starts for a shot along the aim ray.
    static engine::Vec3 muzzle_position(engine::Vec3 aim_from, engine::Vec3 aim_direction);

    PlayerController* controller() const { return controller_.get(); }
    PlayerWalker* walker() const { return walker_.get(); }
    audio::AudioSource* audio_source() const { return audio_.get(); }

    void on_first_frame() override;
    void on_frame() override;

private:
    void update_grenade(float now, float dt);
    void explode_grenade(engine::Vec3 at);

    Weapon* current_weapon_ = nullptr;
    engine::Ref<PlayerController> controller_;
    engine::Ref<PlayerWalker> walker_;
    engine::Ref<PlayerInput> input_;
    engine::Ref<audio::AudioSource> audio_;
    float throw_release_time_ = 0.0f;
    float grenade_explode_time_ = 0.0f;
    engine::Vec3 grenade_velocity_{};
    bool aim_was_held_ = false;
};

} // namespace shooter
