/*
 * Keeps a target's hit points and its up or down state, which follows from hit_points alone
 * through alive(). apply_damage() counts the hit and, when the points run out, tips the model,
 * switches its colliders off and notes the time. on_frame() waits from that time and undoes each
 * of these steps. The hit counters carry on across resets, so the logged head hits are a running
 * total.
 */
#include "platform/shooter/practice_target.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/colliders.h"

namespace shooter {

IRONCONVOY_COMPONENT(PracticeTarget) {
    type.field("hit_points", &PracticeTarget::hit_points)
        .field("max_hit_points", &PracticeTarget::max_hit_points)
        .field("reset_seconds", &PracticeTarget::reset_seconds);
}

void PracticeTarget::apply_damage(const DamageInfo& hit) {
    // A target that is already down ignores further hits, so it cannot tip twice or count them.
    if (!alive()) return;
    ++hits;
    if (hit.head_hit) ++head_hits;
    last_damage = hit.amount;
    last_head_hit = hit.head_hit;
    last_explosion = hit.explosion;
    hit_points -= hit.amount;
    if (alive()) return;
    ++downed;
    down_time_ = static_cast<float>(engine::time().time());
    // Tipped over backwards about its base.
    transform().set_local_rotation(transform().local_rotation() * engine::Quat::angle_axis(-80.0f, engine::Vec3::right()));
    // Down targets stop bullets no more (static colliders would not tip with the model).
    for (physics::Collider* c : object().get_components_in_children<physics::Collider>()) c->set_enabled(false);
    engine::log_info("target " + object().name() + " down (head hits " + std::to_string(head_hits) + ")");
}

void PracticeTarget::on_frame() {
    if (alive() || reset_seconds <= 0.0f) return;
    if (static_cast<float>(engine::time().time()) < down_time_ + reset_seconds) return;
    hit_points = max_hit_points;
    for (physics::Collider* c : object().get_components_in_children<physics::Collider>(true)) c->set_enabled(true);
    // Turns back by the same angle about the same local axis as in apply_damage(); the two must
    // stay opposite, or the target would lean further with every reset.
    transform().set_local_rotation(transform().local_rotation() * engine::Quat::angle_axis(80.0f, engine::Vec3::right()));
}

} // namespace shooter
