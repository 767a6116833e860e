#include "level/TrainingTarget.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/game_hooks.h"
#include "platform/shooter/npc_damage.h"

void TrainingTarget::apply_damage(const shooter::DamageInfo& hit) {
    const bool standing = alive();
    PracticeTarget::apply_damage(hit);
    // The HUD's enemy bar shows what the soldiers' receivers publish: the target hit last.
    shooter::NpcDamage::shared_hit_points = hit_points > 0.0f ? hit_points : 0.0f;
    shooter::NpcDamage::player_target = nullptr; // no soldier overwrites it
    if (!standing || alive()) return;
    // Down for good: a target that stood up again would be a second kill of one enemy.
    reset_seconds = 0.0f;
    shooter::GameHooks& hooks = shooter::game_hooks();
    if (hooks.enemy_killed) hooks.enemy_killed();
    if (hit.head_hit && hooks.enemy_head_shot) hooks.enemy_head_shot();
}

IRONCONVOY_COMPONENT(TrainingTarget) {
    type.field("hit_points", &TrainingTarget::hit_points)
        .field("max_hit_points", &TrainingTarget::max_hit_points);
}
