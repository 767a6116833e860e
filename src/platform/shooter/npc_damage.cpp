/*
 * Takes the hits for one soldier and carries it from wounded to dead to removed. apply_damage
 * subtracts the amount and may turn the soldier on its attacker; once nothing is left it calls
 * die, which cuts the soldier's ties to the level and stores the start pose, axis and time of the
 * fall. From then on on_frame moves the body from those stored values alone. The two static
 * members are shared by all receivers, and on_frame writes the shared value only from the one the
 * player hit last.
 */
#include "platform/shooter/npc_damage.h"

#include <string>

#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/colliders.h"
#include "platform/shooter/game_hooks.h"
#include "platform/shooter/layers.h"
#include "platform/shooter/npc_agent.h"
#include "platform/shooter/npc_registry.h"
#include "platform/shooter/npc_spawner.h"
#include "platform/shooter/player_walker.h"

namespace shooter {

IRONCONVOY_COMPONENT(NpcDamage) {
    type.field("hitPoints", &NpcDamage::hitPoints)
        .field("bodySeconds", &NpcDamage::bodySeconds)
        .field("fallSeconds", &NpcDamage::fallSeconds);
}

float NpcDamage::shared_hit_points = 0.0f;
engine::Ref<NpcDamage> NpcDamage::player_target;

void NpcDamage::on_created() { initialHitPoints = hitPoints; }

void NpcDamage::apply_damage(const DamageInfo& hit) {
    if (dead) return;
    NpcAgent* ai = object().get_component<NpcAgent>();
    const float now = static_cast<float>(engine::time().time());
    if (ai) ai->attackedTime = now;
    hitPoints -= hit.amount;

    engine::SceneObject* attacker = hit.attacker.get();
    // Set before the death test below, so a hit that kills at once still makes this receiver the
    // published one.
    if (attacker && attacker->compare_tag("Player")) player_target = this;
    // The limit is measured against the value on_created saved: with 100 points a hit that leaves
    // 65 changes nothing, one that leaves 64 does. Once damaged is set, later hits no longer
    // switch the target here.
    if (ai && hitPoints < 0.65f * initialHitPoints && !ai->damaged && !ai->huntPlayer && attacker && !hit.explosion) {
        if (attacker->compare_tag("Player")) {
            if (!ai->ignoreFriendlyFire) {
                PlayerWalker* walker = attacker->get_component<PlayerWalker>();
                ai->target = engine::Ref<engine::SceneObject>(attacker);
                ai->targetEyeHeight = 0.25f * (walker ? walker->capsule_height : 1.8f);
                ai->playerAttacked = true;
                // The player has no soldier brain to point to, so a link to an earlier soldier
                // target must not stay behind.
                ai->TargetAIComponent = {};
                ai->damaged = true;
            }
        } else if (NpcAgent* other = attacker->get_component<NpcAgent>(); other && other->factionNum != ai->factionNum) {
            ai->target = engine::Ref<engine::SceneObject>(attacker);
            ai->TargetAIComponent = engine::Ref<NpcAgent>(other);
            ai->targetEyeHeight = other->eyeHeight;
            ai->damaged = true;
        }
    }
    if (hitPoints <= 0.0f) die(hit);
}

void NpcDamage::die(const DamageInfo& hit) {
    // From here on apply_damage returns at once, so further hits on the body cannot report a
    // second kill.
    dead = true;
    killedByHeadShot = hit.head_hit;
    death_time_ = static_cast<float>(engine::time().time());
    NpcAgent* ai = object().get_component<NpcAgent>();
    if (ai) {
        if (audio::AudioSource* voice = ai->vocalFx.get()) voice->stop();
        if (NpcRegistry* registry = NpcRegistry::find()) registry->remove(*ai);
        if (ai->spawned)
            if (NpcSpawner* spawner = ai->spawnerComponent.get()) spawner->remove(*ai);
        ai->StopForDeath();
    }
    // The body no longer stops bullets or blocks the way.
    for (physics::Collider* c : object().get_components_in_children<physics::Collider>()) c->set_enabled(false);

    // It falls away from the shot.
    upright_ = transform().rotation();
    engine::Vec3 away{hit.direction.x, 0.0f, hit.direction.z};
    // A shot from straight above or below leaves no horizontal direction to normalise; the body
    // then falls backwards.
    if (away.sqr_length() < 1e-6f) away = -1.0f * transform().forward();
    // The hinge of the fall: for away (0, 0, 1) the cross product is (1, 0, 0), and a positive
    // turn about it tips the head towards away.
    fall_axis_ = engine::cross(engine::Vec3::up(), away.normalized());

    engine::log_info("npc " + object().name() + " killed" + (hit.head_hit ? " by a head shot" : ""));
    // Only the player's enemies count towards the level.
    if (!ai || ai->factionNum != 1) {
        if (game_hooks().enemy_killed) game_hooks().enemy_killed();
        if (hit.head_hit && game_hooks().enemy_head_shot) game_hooks().enemy_head_shot();
    }
}

void NpcDamage::on_frame() {
    // Stands before the dead test so that a body keeps publishing 0 until it is removed.
    if (player_target.get() == this) shared_hit_points = hitPoints > 0.0f ? hitPoints : 0.0f;
    if (!dead) return;
    const float since = static_cast<float>(engine::time().time()) - death_time_;
    // A fall time of zero lays the body down at once and avoids the division. With 0.6 s, t is 0.5
    // after 0.3 s and the turn is 85 * 0.25 = 21.25 degrees.
    const float t = fallSeconds > 0.0f ? engine::clamp01(since / fallSeconds) : 1.0f;
    // Eased so the body hits the ground rather than floating down.
    transform().set_rotation(engine::Quat::angle_axis(85.0f * t * t, fall_axis_) * upright_);
    if (since >= fallSeconds + bodySeconds) object().destroy();
}

} // namespace shooter
