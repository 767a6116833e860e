/*
 * Carries a weapon through each frame it is current: the inventory calls update(), which first
 * settles what runs on timers (spread, flash, reload, a swing under way) and then reads the
 * trigger. A wanted shot goes to fire(), which checks the timing, spends a round and sends one ray
 * per pellet through shoot_ray(), where damage is applied. A knife takes the same path, but its
 * ray waits in update() until the swing time has passed. The outcome gathers in last_shot, which
 * fire() clears before a gun's rays go out.
 */
#include "platform/shooter/weapon.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/synth_sounds.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/damageable.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/shot_effects.h"
#include "platform/shooter/shot_scatter.h"
#include "platform/shooter/weapon_inventory.h"

namespace shooter {

bool Weapon::auto_fire = false;

// Registers the tuning values and the ammunition stock. shot_mask and the run-time state are not
// in the list, so they start from the header's defaults.
IRONCONVOY_COMPONENT(Weapon) {
    type.field("display_name", &Weapon::display_name)
        .field("owned", &Weapon::owned)
        .field("melee", &Weapon::melee)
        .field("explosive", &Weapon::explosive)
        .field("first_person_zoom_in_third_person", &Weapon::first_person_zoom_in_third_person)
        .field("silent_shots", &Weapon::silent_shots)
        .field("damage", &Weapon::damage)
        .field("range", &Weapon::range)
        .field("falloff_start", &Weapon::falloff_start)
        .field("min_damage_factor", &Weapon::min_damage_factor)
        .field("head_multiplier", &Weapon::head_multiplier)
        .field("pellets", &Weapon::pellets)
        .field("explosion_radius", &Weapon::explosion_radius)
        .field("fire_rate", &Weapon::fire_rate)
        .field("automatic", &Weapon::automatic)
        .field("ready_time", &Weapon::ready_time)
        .field("reload_time", &Weapon::reload_time)
        .field("magazine_size", &Weapon::magazine_size)
        .field("ammo", &Weapon::ammo)
        .field("reserve", &Weapon::reserve)
        .field("max_reserve", &Weapon::max_reserve)
        .field("hip_spread", &Weapon::hip_spread)
        .field("aim_spread", &Weapon::aim_spread)
        .field("spread_per_shot", &Weapon::spread_per_shot)
        .field("max_spread", &Weapon::max_spread)
        .field("spread_recovery", &Weapon::spread_recovery)
        .field("recoil_pitch", &Weapon::recoil_pitch)
        .field("recoil_yaw", &Weapon::recoil_yaw)
        .field("melee_range", &Weapon::melee_range)
        .field("melee_swing_time", &Weapon::melee_swing_time)
        .field("zoom_fov", &Weapon::zoom_fov)
        .field("sight_offset", &Weapon::sight_offset)
        .field("muzzle_flash", &Weapon::muzzle_flash)
        .field("shot_sound", &Weapon::shot_sound)
        .field("reload_sound", &Weapon::reload_sound)
        .field("empty_sound", &Weapon::empty_sound)
        .field("sound_seed", &Weapon::sound_seed);
}

namespace {
// Deadlines such as reload_end_time and flash_until_ are absolute times on this clock, so they
// must be compared with it and not with a count of seconds left.
float now_seconds() { return static_cast<float>(engine::time().time()); }
} // namespace

// Shown and hidden by its scale: switching the object's activity on every shot would walk
// its hierarchy each time.
void Weapon::show_flash(bool on) {
    engine::SceneObject* f = muzzle_flash.get();
    // flash_shown_ mirrors the scale, so a call that changes nothing leaves the transform alone.
    if (!f || on == flash_shown_) return;
    flash_shown_ = on;
    f->transform().set_local_scale(on ? flash_scale_ : engine::Vec3{});
}

// The order matters: the flash's own scale is read before it is hidden, and flash_shown_ is set to
// true first because show_flash(false) would otherwise see no change and return without hiding it.
void Weapon::on_first_frame() {
    if (engine::SceneObject* f = muzzle_flash.get()) {
        f->set_active(true);
        flash_scale_ = f->transform().local_scale();
        flash_shown_ = true;
        show_flash(false);
    }
    // play() looks a clip up only while its cache is empty, so a clip made here stays in use.
    if (shot_sound.empty() && sound_seed > 0) shot_clip_ = audio::synth::gunshot(static_cast<std::uint32_t>(sound_seed));
}

// max_spread limits only the part added by firing. With the defaults a hip shot can reach 2 + 6 =
// 8 degrees.
float Weapon::spread(bool zoomed) const { return (zoomed ? aim_spread : hip_spread) + current_spread; }

// Falls in a straight line from full damage at falloff_start to min_damage_factor at range. With
// the defaults, 72.5 m is halfway (t = 0.5), the factor is 0.7 and the damage 17.5. The second
// test keeps the division below from a zero or negative span.
float Weapon::damage_at(float distance) const {
    if (distance <= falloff_start || range <= falloff_start) return damage;
    const float t = engine::clamp01((distance - falloff_start) / (range - falloff_start));
    return damage * engine::lerp(1.0f, min_damage_factor, t);
}

// Only starts the clock; no rounds move until finish_reload(), so a reload dropped by a weapon
// switch costs no ammunition.
bool Weapon::start_reload() {
    if (!can_reload()) return false;
    reloading = true;
    reload_end_time = now_seconds() + reload_time;
    play(reload_sound, reload_clip_, 0.8f);
    return true;
}

void Weapon::finish_reload() {
    // Takes what the magazine lacks or what the reserve still has, whichever is less: 5 of 12
    // loaded with 4 in reserve gives 9 and 0.
    const int taken = std::min(magazine_size - ammo, reserve);
    ammo += taken;
    reserve -= taken;
    reloading = false;
}

int Weapon::add_ammo(int rounds) {
    // The inner max keeps the upper bound from going below 0, which std::clamp requires, so a
    // negative count adds nothing. With 110 of 120 in reserve, 30 rounds offered add 10.
    const int taken = std::clamp(max_reserve - reserve, 0, std::max(0, rounds));
    reserve += taken;
    return taken;
}

void Weapon::play(const engine::AssetPath& sound, audio::ClipHandle& cache, float volume) {
    if (!cache && !sound.path.empty()) cache = audio::find_clip(sound);
    // The inventory's source plays every weapon's sounds (only one weapon is out at a time).
    if (audio::AudioSource* src = source_.get(); src && cache && src->active_and_enabled())
        src->play_one_shot(cache, volume);
}

void Weapon::update(WeaponInventory& inventory, const InputRoles& input, bool zoomed) {
    // Asked for again each frame until the inventory has a source to give.
    if (!source_) source_ = inventory.audio_source();
    const float now = now_seconds();
    const float dt = engine::time().delta_time();
    current_spread = std::max(0.0f, current_spread - spread_recovery * dt);
    if (flash_shown_ && now >= flash_until_) show_flash(false);
    // Done before the trigger is read, so a reload that ends in this frame no longer blocks a shot
    // in it.
    if (reloading && now >= reload_end_time) finish_reload();

    // The aim is read when the swing lands, not when it began, so the blow follows the view during
    // the delay.
    if (swing_pending_) {
        melee_swing_delay = std::max(0.0f, melee_swing_delay - dt);
        if (melee_swing_delay <= 0.0f) {
            swing_pending_ = false;
            const engine::Vec3 forward = inventory.aim_direction();
            shoot_ray(inventory, inventory.aim_position(forward), forward, melee_range, true);
        }
    }

    // Holds back shots after a selection, but not a reload, which may start at once.
    const bool ready = now >= inventory.weapon_switch_time + ready_time;
    if (input.reload_pressed) start_reload();

    // The ray for automatic fire is cast only if the trigger does not already ask for a shot and
    // the weapon could take one.
    bool wants = automatic ? input.fire_held : input.fire_pressed;
    if (!wants && auto_fire && ready && !reloading) {
        // Automatic fire: shoot whatever living target the crosshair rests on.
        physics::RaycastHit hit;
        const engine::Vec3 forward = inventory.aim_direction();
        if (physics::raycast(inventory.aim_position(forward), forward, melee ? melee_range : range, hit,
                             shot_mask) &&
            hit.object)
            if (Damageable* d = hit.object->get_component_in_parent<Damageable>(); d && d->alive()) wants = true;
    }
    // Both times are taken on the change of the trigger, not while it stays held or released.
    // fire_was_held_ is updated before fire(), which therefore sees this frame's state.
    if (input.fire_held && !fire_was_held_) firing_start_time = now;
    if (!input.fire_held && fire_was_held_) release_timer = now;
    fire_was_held_ = input.fire_held;
    if (wants && ready) fire(inventory, zoomed);
}

bool Weapon::fire(WeaponInventory& inventory, bool zoomed) {
    const float now = now_seconds();
    if (reloading || swing_pending_) return false;
    // At 5 shots per second the next one must wait 0.2 s. A rate of zero or less sets no limit.
    if (fire_rate > 0.0f && now < last_shot_time + 1.0f / fire_rate) return false;
    if (melee) {
        last_shot_time = now;
        swing_pending_ = true;
        melee_swing_delay = melee_swing_time;
        play(shot_sound, shot_clip_, 0.7f);
        return true;
    }
    if (ammo <= 0) {
        // Counting the dry pull as a shot puts the empty click under the fire rate too.
        last_shot_time = now;
        if (!start_reload()) play(empty_sound, empty_clip_, 0.6f);
        return false;
    }
    --ammo;
    last_shot_time = now;
    // For shots made without the trigger held. At 5 shots per second the burst start is renewed
    // once it is more than 0.2 + 0.05 s old.
    if (firing_start_time < now - 1.0f / std::max(0.1f, fire_rate) - 0.05f && !fire_was_held_) firing_start_time = now;
    last_shot = ShotReport{now, false, false, 0.0f};
    // Aim and cone are read once, before spread and recoil grow, so all pellets share them and a
    // shot does not suffer from its own kick.
    const engine::Vec3 forward = inventory.aim_direction();
    const engine::Vec3 origin = inventory.aim_position(forward);
    const float cone = spread(zoomed);
    for (int i = 0; i < std::max(1, pellets); ++i)
        shoot_ray(inventory, origin, scatter(forward, cone), range, i == 0);
    current_spread = std::min(max_spread, current_spread + spread_per_shot);
    if (MouseLook* l = inventory.look.get())
        l->kick(recoil_pitch * (zoomed ? 0.6f : 1.0f), recoil_yaw * (engine::random().value() * 2.0f - 1.0f));
    if (engine::SceneObject* f = muzzle_flash.get()) {
        show_flash(true);
        f->transform().set_local_rotation(engine::Quat::angle_axis(engine::random().value() * 90.0f, engine::Vec3::forward()));
        flash_until_ = now + 0.05f;
    }
    play(shot_sound, shot_clip_, 1.0f);
    if (ammo == 0) start_reload();
    return true;
}

void Weapon::shoot_ray(WeaponInventory& inventory, engine::Vec3 origin, engine::Vec3 direction, float reach,
                       bool first_pellet) {
    physics::RaycastHit hit;
    const bool struck = physics::raycast(origin, direction, reach, hit, shot_mask);
    const engine::Vec3 end = struck ? hit.point : origin + direction * reach;
    ShotEffects* fx = inventory.effects.get();
    if (fx && !melee && first_pellet) fx->tracer(WeaponInventory::muzzle_position(origin, direction), end);
    if (explosive) {
        // A round that hits nothing still bursts, at the end of its reach. On a hit the centre is
        // lifted 0.2 m off the surface.
        const engine::Vec3 at = struck ? hit.point + hit.normal * 0.2f : end;
        if (fx) fx->blast(at, explosion_radius);
        const float r = std::max(0.1f, explosion_radius);
        for (Damageable* d : Damageable::all()) {
            if (!d->active_and_enabled() || !d->alive()) continue;
            const float dist = engine::distance(d->transform().position(), at);
            if (dist > r) continue;
            DamageInfo info;
            // Loses 60% towards the edge: with a 5 m radius, a target 2.5 m away takes 0.7 of the
            // damage. Neither damage_at() nor the head multiplier plays a part here.
            info.amount = damage * (1.0f - 0.6f * dist / r);
            info.attacker = inventory.player;
            info.explosion = true;
            info.point = at;
            info.direction = direction;
            if (!last_shot.hit_target) last_shot = ShotReport{last_shot.time, true, false, info.amount};
            d->apply_damage(info);
        }
        return;
    }
    if (!struck || !hit.object) return;
    Damageable* target = hit.object->get_component_in_parent<Damageable>();
    if (fx) fx->impact(hit.point, hit.normal, target != nullptr);
    if (!target || !target->active_and_enabled()) return;
    DamageInfo info;
    // The collider that was struck decides a head hit, while the Damageable may sit on a parent.
    // With the defaults a close head hit deals 25 * 2.5 = 62.5.
    info.head_hit = hit.object->layer() == layers::kHead;
    info.amount = damage_at(hit.distance) * (info.head_hit ? head_multiplier : 1.0f);
    info.attacker = inventory.player;
    info.point = hit.point;
    info.direction = direction;
    if (!last_shot.hit_target || first_pellet)
        last_shot = ShotReport{melee ? now_seconds() : last_shot.time, true, info.head_hit || last_shot.head_hit,
                               last_shot.damage + info.amount};
    target->apply_damage(info);
}

} // namespace shooter
