/*
 * Watches the player's distance each frame and, once close enough, offers the pickup through
 * take(), which marks it taken only if the player gained something. A taken pickup does nothing
 * but wait for its respawn time.
 */
#include "platform/shooter/pickup.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"

namespace shooter {

IRONCONVOY_ENUM(PickupKind) {
    type.value("Health", PickupKind::Health).value("Ammo", PickupKind::Ammo).value("Grenades", PickupKind::Grenades);
}

IRONCONVOY_COMPONENT(Pickup) {
    type.field("kind", &Pickup::kind)
        .field("amount", &Pickup::amount)
        .field("radius", &Pickup::radius)
        .field("respawn_seconds", &Pickup::respawn_seconds)
        .field("visual", &Pickup::visual)
        .field("player", &Pickup::player);
}

void Pickup::on_first_frame() {
    if (!player) player = engine::find_component<PlayerController>();
}

bool Pickup::take(PlayerController& p) {
    // Guards direct callers as well as on_frame: one pickup can't be used twice before it
    // respawns, and a dead player gets nothing.
    if (taken || p.dead()) return false;
    bool used = false;
    if (kind == PickupKind::Health) {
        used = p.heal(amount);
    } else if (engine::SceneObject* root = p.weapon_root.get()) {
        if (WeaponInventory* inv = root->get_component<WeaponInventory>()) {
            if (kind == PickupKind::Grenades) {
                const int before = inv->grenades;
                // The count is compared before and after because the cap may swallow the gift.
                // With 4 of 5 held, a pickup of 3 gives 1 and is used up; with 5 of 5 it stays on
                // the ground.
                inv->grenades = std::min(inv->max_grenades, inv->grenades + static_cast<int>(amount));
                used = inv->grenades > before;
            } else if (Weapon* w = inv->current_weapon(); w && !w->melee) {
                used = w->add_ammo(static_cast<int>(amount)) > 0;
            }
        }
    }
    if (!used) return false;
    taken = true;
    taken_time_ = static_cast<float>(engine::time().time());
    engine::SceneObject* v = visual ? visual.get() : &object();
    if (v != &object()) v->set_active(false);
    return true;
}

void Pickup::on_frame() {
    const float now = static_cast<float>(engine::time().time());
    engine::SceneObject* v = visual.get();
    if (taken) {
        // Taken at 12 seconds with respawn_seconds 30, it returns at 42. With 0 the test never
        // passes and it stays taken.
        if (respawn_seconds > 0.0f && now >= taken_time_ + respawn_seconds) {
            taken = false;
            if (v) v->set_active(true);
        }
        return;
    }
    spin_ = std::fmod(spin_ + 60.0f * engine::time().delta_time(), 360.0f);
    if (v) v->transform().set_local_rotation(engine::Quat::angle_axis(spin_, engine::Vec3::up()));
    PlayerController* p = player.get();
    if (!p) return;
    const engine::Vec3 d = p->transform().position() - transform().position();
    // The radius is measured on the ground plane, with height checked separately, so a player on
    // the floor above doesn't collect it.
    if (d.x * d.x + d.z * d.z <= radius * radius && std::fabs(d.y) < 2.0f) take(*p);
}

} // namespace shooter
