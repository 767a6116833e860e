/*
 * Turns the frame's input into weapon choice, zoom, grenade throws and the update of the current
 * weapon. on_first_frame() gathers the player's components, prepares one reusable grenade object
 * and makes the first selection. After that on_frame() handles selection first, then the grenade,
 * and last hands input and zoom to the weapon, which calls back here for the aim ray. current and
 * current_weapon_ describe the same choice and change together, while weapon_switch_time tells the
 * weapon when it was brought out.
 */
#include "platform/shooter/weapon_inventory.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/shooter/damageable.h"
#include "platform/shooter/layers.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/shot_effects.h"
#include "platform/shooter/weapon.h"

namespace shooter {

IRONCONVOY_COMPONENT(WeaponInventory) {
    type.field("weaponOrder", &WeaponInventory::weaponOrder)
        .field("firstWeapon", &WeaponInventory::firstWeapon)
        .field("switch_seconds", &WeaponInventory::switch_seconds)
        .field("player", &WeaponInventory::player)
        .field("look", &WeaponInventory::look)
        .field("effects", &WeaponInventory::effects)
        .field("aim_origin", &WeaponInventory::aim_origin)
        .field("grenades", &WeaponInventory::grenades)
        .field("max_grenades", &WeaponInventory::max_grenades)
        .field("grenade_damage", &WeaponInventory::grenade_damage)
        .field("grenade_radius", &WeaponInventory::grenade_radius)
        .field("grenade_fuse", &WeaponInventory::grenade_fuse)
        .field("grenade_speed", &WeaponInventory::grenade_speed)
        .field("grenade_object", &WeaponInventory::grenade_object)
        .method("give_all_weapons_and_ammo", &WeaponInventory::give_all_weapons_and_ammo)
        .method("select_weapon", &WeaponInventory::select_weapon);
}

namespace {
float now_seconds() { return static_cast<float>(engine::time().time()); }
} // namespace

// Gives nullptr for a slot outside the list, for an object that is gone and for one without a
// Weapon, so callers need just one test.
Weapon* WeaponInventory::weapon_in_slot(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(weaponOrder.size())) return nullptr;
    engine::SceneObject* o = weaponOrder[static_cast<std::size_t>(slot)].get();
    return o ? o->get_component<Weapon>() : nullptr;
}

// An empty or unowned slot is refused before anything changes, so the present weapon stays out.
bool WeaponInventory::select_weapon(int slot) {
    Weapon* w = weapon_in_slot(slot);
    if (!w || !w->owned) return false;
    // Choosing the weapon already out must not renew weapon_switch_time, or its ready_time would
    // start again.
    if (slot == current && current_weapon_ == w) return true;
    for (std::size_t i = 0; i < weaponOrder.size(); ++i)
        if (engine::SceneObject* o = weaponOrder[i].get()) o->set_active(static_cast<int>(i) == slot);
    if (current_weapon_) current_weapon_->reloading = false; // a switch drops a reload
    current = slot;
    current_weapon_ = w;
    weapon_switch_time = now_seconds();
    return true;
}

bool WeaponInventory::select_next(int direction) {
    const int n = static_cast<int>(weaponOrder.size());
    if (n == 0) return false;
    for (int step = 1; step < n; ++step) {
        // The added n keeps the remainder from being negative: in a list of 10, one step back from
        // slot 0 gives (-1 + 10) % 10 = 9. From a valid slot the loop ends before a full lap, so
        // it returns false when no other weapon is owned.
        const int slot = ((current + direction * step) % n + n) % n;
        if (Weapon* w = weapon_in_slot(slot); w && w->owned) return select_weapon(slot);
    }
    return false;
}

// Changes stock and ownership only; the selection stays. A reload under way then finds a full
// magazine and takes nothing from the reserve.
void WeaponInventory::give_all_weapons_and_ammo() {
    for (int i = 0; i < static_cast<int>(weaponOrder.size()); ++i)
        if (Weapon* w = weapon_in_slot(i)) {
            w->owned = true;
            w->ammo = w->magazine_size;
            w->reserve = w->max_reserve;
        }
    grenades = max_grenades;
}

engine::Vec3 WeaponInventory::aim_direction() const {
    if (const engine::SceneObject* a = aim_origin.get()) return a->transform().forward();
    return transform().forward();
}

engine::Vec3 WeaponInventory::aim_position() const { return aim_position(aim_direction()); }

// Moves the start along the view ray to the point nearest the eyes. A camera 3 m straight behind
// them starts the shot 3 m ahead of itself; the max keeps the start from ever falling behind the
// camera. Without a walker the eyes are taken to be 1.6 m up.
engine::Vec3 WeaponInventory::aim_position(engine::Vec3 fwd) const {
    const engine::Vec3 cam = aim_origin ? aim_origin->transform().position() : transform().position();
    const engine::SceneObject* p = player.get();
    const PlayerWalker* w = walker_.get();
    if (!p) return cam;
    // Start level with the eyes, so a third-person camera behind the player never shoots
    // what stands between it and the player.
    const engine::Vec3 eye = p->transform().position() + engine::Vec3{0, w ? w->eye_height_target : 1.6f, 0};
    return cam + fwd * std::max(0.0f, engine::dot(eye - cam, fwd));
}

// Near enough for a tracer, which shows only from a third of the way along the shot; the
// flash's own place is six parents deep.
engine::Vec3 WeaponInventory::muzzle_position(engine::Vec3 aim_from, engine::Vec3 aim_direction) {
    return aim_from + aim_direction * 0.8f + engine::Vec3{0, -0.12f, 0};
}

void WeaponInventory::on_first_frame() {
    if (engine::SceneObject* p = player.get()) {
        controller_ = p->get_component<PlayerController>();
        walker_ = p->get_component<PlayerWalker>();
        input_ = p->get_component<PlayerInput>();
    }
    audio_ = object().get_component<audio::AudioSource>();
    if (!aim_origin)
        if (render::Camera* c = render::Camera::main()) aim_origin = &c->object();
    // One object serves for all throws, hidden in between, which fits the rule that only one
    // grenade is out at a time.
    if (!grenade_object) {
        engine::SceneObject& g = object().scene().create_object("Grenade");
        auto* r = g.add_component<render::MeshRenderer>();
        r->set_mesh(render::Mesh::builtin("sphere"));
        r->set_material(render::Material::make(render::ShaderKind::Lit, {0.25f, 0.3f, 0.16f, 1}));
        g.transform().set_local_scale({0.09f, 0.11f, 0.09f});
        grenade_object = &g;
    }
    grenade_object->set_active(false);
    for (std::size_t i = 0; i < weaponOrder.size(); ++i)
        if (engine::SceneObject* o = weaponOrder[i].get()) o->set_active(false);
    // Every weapon is put away now, one chosen before this frame (the level arming the
    // player from the shop on creation) as well: the choice is made again from nothing.
    current = -1;
    // With both reset, select_weapon() cannot take its shortcut for a weapon already out, so it
    // really switches the object on again.
    current_weapon_ = nullptr;
    // If the first weapon is not owned, the search runs upwards from slot 0, since current is -1.
    if (!select_weapon(firstWeapon)) select_next(1);
}

// The grenade is paid for at the press and leaves the hand in update_grenade() after the wind-up.
// Changing weapons in between does not call it off.
bool WeaponInventory::throw_grenade() {
    if (grenades <= 0 || offhand_throw_active || grenade_in_flight) return false;
    --grenades;
    offhand_throw_active = true;
    throw_release_time_ = now_seconds() + throw_windup;
    return true;
}

void WeaponInventory::explode_grenade(engine::Vec3 at) {
    grenade_in_flight = false;
    if (engine::SceneObject* g = grenade_object.get()) g->set_active(false);
    if (ShotEffects* fx = effects.get()) fx->blast(at, grenade_radius);
    for (Damageable* d : Damageable::all()) {
        if (!d->active_and_enabled() || !d->alive()) continue;
        const float dist = engine::distance(d->transform().position(), at);
        if (dist > grenade_radius) continue;
        DamageInfo info;
        // Loses 70% towards the edge: with 120 damage and a 5 m radius, a target at 2.5 m takes
        // 0.65 of it, 78, and one at the edge 36.
        info.amount = grenade_damage * (1.0f - 0.7f * dist / grenade_radius);
        info.attacker = player;
        info.explosion = true;
        info.point = at;
        info.direction = (d->transform().position() - at).normalized();
        d->apply_damage(info);
    }
    // The thrower is not spared by his own grenade.
    if (PlayerController* pc = controller_.get()) {
        // Measured to a point 1 m above the player's origin. He takes half the damage, fading to
        // nothing at the edge: 30 at 2.5 m with the defaults.
        const float dist = engine::distance(pc->transform().position() + engine::Vec3{0, 1, 0}, at);
        if (dist < grenade_radius) pc->take_damage(grenade_damage * 0.5f * (1.0f - dist / grenade_radius), grenade_object, true);
    }
}

// Releases a throw whose wind-up is over and then moves the grenade, so flight begins in the frame
// of the release.
void WeaponInventory::update_grenade(float now, float dt) {
    engine::SceneObject* g = grenade_object.get();
    if (offhand_throw_active && now >= throw_release_time_) {
        offhand_throw_active = false;
        grenade_in_flight = true;
        // The fuse runs from the release, so with the defaults the blast comes no sooner than 0.35
        // + 2.2 = 2.55 s after the press.
        grenade_explode_time_ = now + grenade_fuse;
        // The added 0.25 tilts a level throw up by about 14 degrees; normalizing afterwards keeps
        // the speed at grenade_speed.
        grenade_velocity_ = (aim_direction() + engine::Vec3{0, 0.25f, 0}).normalized() * grenade_speed;
        if (g) {
            g->transform().set_position(aim_position() + aim_direction() * 0.6f);
            g->set_active(true);
        }
    }
    if (!grenade_in_flight || !g) return;
    // Ballistic flight that bounces off what it meets, losing most of its speed.
    grenade_velocity_.y -= 9.81f * dt;
    const engine::Vec3 from = g->transform().position();
    const engine::Vec3 step = grenade_velocity_ * dt;
    physics::RaycastHit hit;
    // Shots meet head colliders, but the grenade flies without regard to them.
    const std::uint32_t mask = layers::kShotMask & ~layers::bit(layers::kHead);
    // The ray reaches 0.06 m past the step, the same gap that is kept from a surface after a hit.
    // A step of almost no length has no direction to cast along, so it is skipped.
    if (step.length() > 1e-4f && physics::raycast(from, step.normalized(), step.length() + 0.06f, hit, mask)) {
        g->transform().set_position(hit.point + hit.normal * 0.06f);
        const engine::Vec3 v = grenade_velocity_;
        // Mirrors the speed about the surface and keeps 35%. On flat ground (10, -4, 0) becomes
        // (3.5, 1.4, 0), and the skid below then cuts the 3.5 to about 1.6.
        grenade_velocity_ = (v - hit.normal * (2.0f * engine::dot(v, hit.normal))) * 0.35f;
        // On the ground it skids to a stop rather than rolling on for metres.
        if (hit.normal.y > 0.7f) grenade_velocity_ = {grenade_velocity_.x * 0.45f, grenade_velocity_.y, grenade_velocity_.z * 0.45f};
    } else {
        g->transform().set_position(from + step);
    }
    // Tested after the move, so the blast is centred where the grenade is now.
    if (now >= grenade_explode_time_) explode_grenade(g->transform().position());
}

void WeaponInventory::on_frame() {
    const float dt = engine::time().delta_time();
    // While the clock stands still no input is acted on either.
    if (dt <= 0.0f) return;
    const float now = now_seconds();
    static const InputRoles kNone{};
    const InputRoles& in = input_ ? input_->roles() : kNone;
    // Selections come before current_weapon_ is read below, so a newly chosen weapon gets its
    // first update in this frame.
    if (in.slot_pressed >= 0) select_weapon(in.slot_pressed);
    if (in.next_weapon_pressed) select_next(1);
    if (in.previous_weapon_pressed) select_next(-1);
    // Held, not pressed: throw_grenade() refuses while one is being thrown or is in flight, so
    // keeping the key down throws the next after the blast.
    if (in.grenade_held) throw_grenade();
    if (in.melee_pressed && current != 0) select_weapon(0);
    update_grenade(now, dt);

    Weapon* w = current_weapon_;
    PlayerController* pc = controller_.get();
    const PlayerWalker* walker = walker_.get();
    const bool can_aim = w && !w->melee && !w->reloading && !(walker && walker->sprinting) && !offhand_throw_active;
    const bool zoomed = in.aim_held && can_aim;
    // Written before the test for a weapon, so the zoom also ends when none is selected.
    if (pc) pc->zoomed = zoomed;
    if (!w) return;
    // The weapon is still updated while sprinting, so its spread recovers, the flash goes out and
    // a reload can finish.
    if (walker && walker->sprinting) {
        static const InputRoles kIdle{};
        w->update(*this, kIdle, false); // no shooting on the run
        return;
    }
    w->update(*this, in, zoomed);
}

} // namespace shooter
