#pragma once
// A range target: takes hits like any damageable, counts them (head hits apart), falls
// flat when its hit points run out and stands up again after `reset_seconds`. Logs each
// downing ("target NAME down (head hits N)"), which the automation scripts check.

#include "platform/shooter/damageable.h"

namespace shooter {

class PracticeTarget : public Damageable {
public:
    float hit_points = 100.0f;
    float max_hit_points = 100.0f;
    float reset_seconds = 0.0f; // 0: stays down
    int hits = 0;
    int head_hits = 0;
    int downed = 0; // times knocked down
    float last_damage = 0.0f;
    bool last_head_hit = false;
    bool last_explosion = false;

    void apply_damage(const DamageInfo& hit) override;
    bool alive() const override { return hit_points > 0.0f; }
    void on_frame() override;

private:
    float down_time_ = 0.0f;
};

} // namespace shooter
