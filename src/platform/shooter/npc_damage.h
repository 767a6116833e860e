#pragma once
// A soldier's damage receiver, on the soldier's own object beside its brain (NpcAgent).
// Hits anywhere on the body or its head collider (layer 12, a child) land here. Below 65 %
// of its hit points it turns on whoever hurt it; at 0 it dies: off the registry and its
// spawner, its routines stopped, the game told of an enemy kill (and a head shot), then it
// topples over, lies for `bodySeconds` and is removed.
//
// The receiver the player hit last publishes its hit points to one shared value each frame,
// 0 once it is down: the level's enemy bar shows the soldier the player is fighting. (Each
// receiver writing it, the bar showed whichever soldier ran last: a friend, a body, anyone.)

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/shooter/damageable.h"

namespace shooter {

class NpcAgent;

class NpcDamage : public Damageable {
public:
    float hitPoints = 100.0f;
    float bodySeconds = 5.0f;   // how long the body lies before it is removed
    float fallSeconds = 0.6f;   // the topple
    bool dead = false;
    bool killedByHeadShot = false;
    float initialHitPoints = 100.0f; // taken on the first frame

    static float shared_hit_points;            // what the player's latest target published
    static engine::Ref<NpcDamage> player_target; // the receiver the player hit last

    void apply_damage(const DamageInfo& hit) override;
    bool alive() const override { return !dead; }

    void on_created() override;
    void on_frame() override;

private:
    void die(const DamageInfo& hit);
    float death_time_ = 0.0f;
    engine::Quat upright_{};
    engine::Vec3 fall_axis_{1, 0, 0};
};

} // namespace shooter
