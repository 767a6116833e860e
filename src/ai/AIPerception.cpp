// What a soldier sees and hears of its target: one pass per idle or attack pass, one ray.

#include "ai/AI.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"

namespace {
float now_seconds() { return static_cast<float>(engine::time().time()); }
} // namespace

// True for the player and the lean point without an agent check; any other target needs a live,
// enabled agent as well as a set target, so callers can dereference target afterwards.
bool AI::target_valid_for_sight() const {
    if (target_is_player() || target_is_lean_point()) return true;
    const shooter::NpcAgent* other = TargetAIComponent.get();
    return other && other->enabled() && target;
}

// Runs in stages, each of which may return early: drop a lost target, listen for the player, swap
// between body and lean point, then test range, the blind arc and the ray. The order matters,
// since the later stages measure whatever target the earlier ones chose.
void AI::CanSeeTarget() {
    const float now = now_seconds();
    // During the first second after spawning nothing is sensed and all state stays as it was.
    if (now < spawnTime + 1.0f) return;

    // A reference that tests true but yields no object counts as lost, as does a disabled agent.
    // Both references are cleared together, so neither outlives the other.
    if (shooter::NpcAgent* other = TargetAIComponent.get(); (TargetAIComponent && !other) || (other && !other->enabled())) {
        target = {};
        TargetAIComponent = {};
        targetVisible = false;
        heardTarget = false;
        return;
    }
    if (engine::SceneObject* t = target.get(); (target && !t) || (t && !t->active_in_hierarchy())) {
        target = {};
        TargetAIComponent = {};
        targetVisible = false;
        heardTarget = false;
        return;
    }

    const engine::Vec3 eye = transform().position() + upVec * eyeHeight;
    shooter::PlayerWalker* walker = walkerComponent.get();
    engine::SceneObject* lean = walker ? walker->lean_point.get() : nullptr;
    // A faction 1 soldier skips the player here until playerAttacked is set.
    if ((factionNum != 1 || playerAttacked) && walker && walker->body() && playerTransform) {
        const float player_eye = player_eye_height();
        const float d = engine::distance(eye, playerTransform->position() + upVec * player_eye);
        bool listened = false;
        if (huntPlayer) {
            target = playerObj;
            targetEyeHeight = player_eye;
        } else if (!heardPlayer) {
            listened = true;
        }
        if (listened) {
            shooter::WeaponInventory* inventory = weaponsComponent.get();
            shooter::Weapon* weapon = inventory ? inventory->current_weapon() : nullptr;
            // A soldier already engaged with another agent is not drawn off by the player's shots;
            // only an empty target, the player or the lean point lets him listen.
            if (now > walker->drop_time + 2.5f && d < listenRange && (!target || target_is_player() || target_is_lean_point()) &&
                weapon) {
                weaponComponent = weapon;
                // A loud shot started at 100 s is heard until 102 s. Hearing it at 101 s keeps the
                // soldier alert until 107 s, and the return leaves targetVisible as the last pass
                // set it.
                if (now < weapon->firing_start_time + 2.0f && !weapon->silent_shots) {
                    if (target_is_lean_point()) {
                        targetEyeHeight = 0.0f;
                        pursueTarget = true;
                    } else {
                        target = playerObj;
                        targetEyeHeight = player_eye;
                    }
                    timeout = now + 6.0f;
                    heardPlayer = true;
                    return;
                }
            }
        }
        // Leaning round a corner: aim at the head that shows, once alerted.
        if (d < attackRangeAmt) {
            const float lean_amount = std::abs(walker->lean_amount);
            // The lean point is aimed at directly, hence the zero eye height. The two conditions
            // exclude each other, so one pass cannot swap there and back.
            if (d > 2.0f && lean_amount > 0.1f && target_is_player() && (now < attackedTime + 6.0f || heardPlayer) && lean) {
                targetEyeHeight = 0.0f;
                target = engine::Ref<engine::SceneObject>(lean);
            }
            if ((d < 2.0f || lean_amount < 0.1f) && target_is_lean_point()) {
                target = playerObj;
                targetEyeHeight = player_eye;
            }
        }
    }

    if (!target_valid_for_sight()) {
        targetVisible = false;
        return;
    }
    engine::Transform& tt = target->transform();
    targetPos = tt.position() + tt.up() * targetEyeHeight;
    targetDistance = engine::distance(eye, targetPos);
    // Reuses the distance to normalise; a target at the eye itself would divide by zero, so the
    // facing direction stands in.
    targetDirection = targetDistance > 1e-6f ? (targetPos - eye) * (1.0f / targetDistance) : transform().forward();
    // Out of range ends the pass before the ray, leaving hits and hitCount from an earlier one.
    if (targetDistance > attackRangeAmt) {
        sightBlocked = true;
        targetVisible = false;
        return;
    }
    hitCount = physics::raycast_all(eye, targetDirection, targetDistance, hits, searchMask);
    sightBlocked = false;

    const bool sprinting = walker && walker->sprinting;
    // A dot below -0.45 means more than about 116.7 degrees off the facing: straight behind gives
    // -1 and goes unnoticed, straight to the side gives 0 and passes. Hunting, a running timeout,
    // a recent hit, a heard shot or a sprinting player lifts the blind arc.
    if (!huntPlayer && timeout < now && attackedTime + 6.0f < now && target_is_player() && !heardPlayer && !sprinting &&
        engine::dot(targetDirection, transform().forward()) < -0.45f) {
        sightBlocked = true;
        playerIsBehind = true;
        targetVisible = false;
        return;
    }
    playerIsBehind = false;

    const physics::Collider* capsule = walker ? walker->body() : nullptr;
    const physics::Collider* lean_collider = walker ? walker->lean_collider.get() : nullptr;
    bool blocked = false;
    // The first deciding hit ends the loop, so the order of hits matters. The soldier's own
    // colliders are passed over, and no hits at all counts as a clear view.
    for (int i = 0; i < hitCount; ++i) {
        const physics::RaycastHit& h = hits[static_cast<std::size_t>(i)];
        if (!h.transform) continue;
        const bool on_target = h.transform->is_child_of(tt);
        if (!on_target && !h.transform->is_child_of(transform())) {
            blocked = true;
            break;
        }
        // Only hits on the target or the soldier himself get this far, so this makes the player
        // block the view of an unprovoked faction 1 soldier even when he is the target.
        if (factionNum == 1 && !playerAttacked && h.collider &&
            (h.collider == capsule || h.collider == lean_collider)) {
            blocked = true;
            break;
        }
        if (on_target) {
            attackHit = h;
            break;
        }
    }
    if (!blocked) {
        pursueTarget = target_is_lean_point();
        targetVisible = true;
        return;
    }
    sightBlocked = true;
    // An agent hidden from view can still be heard: within listenRange, with its attackTime still
    // ahead, it renews the six-second alert.
    if (shooter::NpcAgent* other = TargetAIComponent.get(); other && !huntPlayer && other->attackTime > now &&
                                                              engine::distance(transform().position(), other->transform().position()) < listenRange) {
        timeout = now + 6.0f;
        heardTarget = true;
    }
    targetVisible = false;
}

// Waits for a running attack to finish, then runs to where the target stands now, seen or not. A
// hunting soldier gets no move order here; without a valid target the alert is ended instead.
void AI::SearchTarget(engine::Vec3) {
    if (!attackFinished) return;
    if (target_valid_for_sight()) {
        if (!huntPlayer) {
            speedAmt = runSpeed;
            TravelToPoint(target->transform().position());
        }
        return;
    }
    timeout = 0.0f;
    damaged = false;
}
