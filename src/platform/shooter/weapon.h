#pragma once
// One weapon of the inventory: a knife, a hitscan gun (one ray per pellet through the
// physics layers, damage falling off with range, head hits through head colliders on
// layer 12) or an explosive launcher (its round bursts where the ray ends). Fire rate,
// magazine and reserve, reload, spread that grows with firing, recoil, muzzle flash,
// tracer, sparks and decals at the impact, and its own sounds.
//
// The inventory drives the current weapon (update()); a weapon that is not current is
// inactive. All effects are pooled at start, so firing allocates nothing.

#include <array>
#include <cstdint>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/shooter/layers.h"

namespace engine {
class SceneObject;
}
namespace audio {
class AudioSource;
}

namespace shooter {

class WeaponInventory;
struct InputRoles;

// What the last shot did, for the HUD's hit marker and for tests.
struct ShotReport {
    float time = -100.0f; // scaled clock
    bool hit_target = false;
    bool head_hit = false;
    float damage = 0.0f; // dealt to the first target hit
};

class Weapon : public engine::Component {
public:
    // Set by the level when auto-shooting is on: every weapon fires on its own at whatever
    // living target the crosshair rests on.
    static bool auto_fire;

    // ---- identity ----
    std::string display_name = "Weapon";
    bool owned = false;  // the player has it (the shop, pick-ups, "give all")
    bool melee = false;  // a knife: short reach, no ammunition
    bool explosive = false; // the round bursts at the impact (launchers)
    // Scoped: zooming in third person drops to first person once ready.
    bool first_person_zoom_in_third_person = false;
    bool silent_shots = false; // NPCs do not hear it

    // ---- damage (hit points, metres) ----
    float damage = 25.0f;
    float range = 120.0f;           // nothing beyond
    float falloff_start = 25.0f;    // full damage up to here
    float min_damage_factor = 0.4f; // at full range
    float head_multiplier = 2.5f;
    int pellets = 1;
    float explosion_radius = 0.0f;  // explosive rounds
    std::uint32_t shot_mask = layers::kShotMask;

    // ---- handling ----
    float fire_rate = 5.0f;   // shots per second
    bool automatic = false;   // holding fire keeps shooting
    float ready_time = 0.5f;  // seconds from selection to the first shot
    float reload_time = 1.8f; // seconds
    int magazine_size = 12;
    int ammo = 12;            // in the magazine
    int reserve = 48;
    int max_reserve = 120;
    float hip_spread = 2.0f;       // degrees, cone half-angle
    float aim_spread = 0.4f;
    float spread_per_shot = 0.6f;
    float max_spread = 6.0f;
    float spread_recovery = 8.0f;  // degrees per second
    float recoil_pitch = 1.2f;     // degrees per shot
    float recoil_yaw = 0.3f;
    float melee_range = 1.8f;      // metres (knives)
    float melee_swing_time = 0.35f; // seconds the swing takes before it strikes
    float zoom_fov = 45.0f;        // degrees while on the sights
    engine::Vec3 sight_offset{0.0f, -0.08f, 0.25f}; // pivot's place on the sights (camera space)

    // ---- effects ----
    engine::Ref<engine::SceneObject> muzzle_flash; // shown for a moment at each shot
    engine::AssetPath shot_sound;
    engine::AssetPath reload_sound;
    engine::AssetPath empty_sound;
    int sound_seed = 0; // without shot_sound: a synthesised report of its own from this seed (0: none)

    // ---- run-time state others read ----
    float firing_start_time = -100.0f; // scaled clock when the current burst began
    float last_shot_time = -100.0f;
    float release_timer = -100.0f;     // scaled clock when fire was last let go
    float melee_swing_delay = 0.0f;    // seconds left of a swing (0: not swinging)
    bool reloading = false;
    float reload_end_time = 0.0f;
    float current_spread = 0.0f;       // degrees of extra spread from firing
    ShotReport last_shot;

    // The cone half-angle of the next shot, in degrees.
    float spread(bool zoomed) const;
    // Damage at `distance` metres before the head multiplier.
    float damage_at(float distance) const;
    bool can_reload() const { return !melee && !reloading && ammo < magazine_size && reserve > 0; }
    bool start_reload();
    // Adds ammunition to the reserve, up to max_reserve; returns how much it took.
    int add_ammo(int rounds);

    // Called by the inventory every frame while this is the current weapon.
    void update(WeaponInventory& inventory, const InputRoles& input, bool zoomed);
    // One shot (or swing) along the aim ray now, if it may; true when it fired.
    bool fire(WeaponInventory& inventory, bool zoomed);

    void on_first_frame() override;

private:
    void shoot_ray(WeaponInventory& inventory, engine::Vec3 origin, engine::Vec3 direction, float reach,
                   bool first_pellet);
    void play(const engine::AssetPath& sound, audio::ClipHandle& cache, float volume);
    void finish_reload();

    bool fire_was_held_ = false;
    bool swing_pending_ = false;
    float flash_until_ = 0.0f;
    engine::Vec3 flash_scale_{1, 1, 1};
    bool flash_shown_ = false;
    engine::Ref<audio::AudioSource> source_; // the inventory's, which plays every weapon's sounds
    void show_flash(bool on);
    audio::ClipHandle shot_clip_, reload_clip_, empty_clip_;
};

} // namespace shooter
