#include "platform/shooter/npc_attack.h"

#include <array>
#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/damageable.h"
#include "platform/shooter/npc_agent.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/shot_effects.h"
#include "platform/shooter/shot_scatter.h"

namespace shooter {

IRONCONVOY_COMPONENT(NpcAttack) {
    type.field("damage", &NpcAttack::damage)
        .field("fireRate", &NpcAttack::fireRate)
        .field("spread", &NpcAttack::spread)
        .field("range", &NpcAttack::range)
        .field("headMultiplier", &NpcAttack::headMultiplier)
        .field("chestFraction", &NpcAttack::chestFraction)
        .field("muzzle", &NpcAttack::muzzle)
        .field("muzzleFlash", &NpcAttack::muzzleFlash)
        .field("flashSeconds", &NpcAttack::flashSeconds)
        .field("shotSound", &NpcAttack::shotSound)
        .field("shotVolume", &NpcAttack::shotVolume);
}

void NpcAttack::on_first_frame() {
    brain_ = engine::Ref<NpcAgent>(object().get_component<NpcAgent>());
    effects_ = engine::Ref<ShotEffects>(engine::find_component<ShotEffects>());
    if (engine::SceneObject* f = muzzleFlash.get()) {
        flash_scale_ = f->transform().local_scale();
        show_flash(false);
    }
    // Every soldier shares one report unless its template names its own.
    clip_ = audio::find_clip(shotSound.empty() ? engine::AssetPath{"synth/gunshot"} : shotSound);
    if (clip_) audio::AudioSystem::prepare_clip(*clip_); // its first shot then uploads nothing
    auto* src = object().add_component<audio::AudioSource>();
    src->play_on_awake = false;
    src->spatial_blend = 1.0f;
    src->min_distance = 2.0f;
    src->max_distance = 60.0f;
    src->doppler_level = 0.0f;
    src->clip = clip_;
    src->volume = shotVolume;
    source_ = engine::Ref<audio::AudioSource>(src);
}

void NpcAttack::on_frame() {
    if (flash_shown_ && static_cast<float>(engine::time().time()) >= flash_until_) show_flash(false);
}

// Shown and hidden by scale: toggling activity would walk the flash's hierarchy each shot.
void NpcAttack::show_flash(bool on) {
    if (engine::SceneObject* f = muzzleFlash.get()) f->transform().set_local_scale(on ? flash_scale_ : engine::Vec3{});
    flash_shown_ = on;
}

engine::Vec3 NpcAttack::muzzle_position() const {
    if (const engine::SceneObject* m = muzzle.get()) return m->transform().position();
    return transform().position() + transform().up() * 1.4f + transform().forward() * 0.5f;
}

bool NpcAttack::Fire() {
    NpcAgent* brain = brain_.get();
    if (!brain) return false;
    engine::SceneObject* target = brain->target.get();
    if (!target) return false;
    if (NpcAgent* other = brain->TargetAIComponent.get(); other && !other->enabled()) return false;
    const float now = static_cast<float>(engine::time().time());
    if (fireRate > 0.0f && now < lastFireTime + 1.0f / fireRate) return false;
    lastFireTime = now;
    ++shotsFired;

    const engine::Vec3 from = muzzle_position();
    // A soldier is looked at by its eyes but shot in the chest (the head is a small mark).
    const float height = brain->TargetAIComponent ? chestFraction * brain->targetEyeHeight : brain->targetEyeHeight;
    const engine::Vec3 aim = target->transform().position() + target->transform().up() * height;
    engine::Vec3 to_aim = aim - from;
    if (to_aim.sqr_length() < 1e-6f) to_aim = transform().forward();
    const engine::Vec3 direction = scatter(to_aim.normalized(), spread);

    // Nearest hit that is not our own body.
    std::array<physics::RaycastHit, 8> hits{};
    const int n = physics::raycast_all(from, direction, range, hits, shotMask);
    const physics::RaycastHit* best = nullptr;
    for (int i = 0; i < n; ++i) {
        const physics::RaycastHit& h = hits[static_cast<std::size_t>(i)];
        if (!h.transform || h.transform->is_child_of(transform())) continue;
        if (!best || h.distance < best->distance) best = &h;
    }
    const engine::Vec3 end = best ? best->point : from + direction * range;

    if (ShotEffects* fx = effects_.get()) fx->tracer(from, end);
    if (flashSeconds > 0.0f && muzzleFlash) {
        show_flash(true);
        flash_until_ = now + flashSeconds;
    }
    // Each round restarts the report on the rifle's own source: the clip stays bound to it,
    // so a firefight neither queues voices nor rebinds the device's sources.
    if (audio::AudioSource* src = source_.get(); src && clip_ && src->active_and_enabled()) src->play();
    if (!best || !best->object) return true;

    bool flesh = false;
    engine::Ref<engine::SceneObject> self(&object());
    if (PlayerController* player = best->object->get_component_in_parent<PlayerController>()) {
        flesh = true;
        const float before = player->hit_points;
        player->take_damage(damage, self, false);
        if (player->hit_points < before) {
            ++playerHits;
            // The first round that hurts the player in a scene is worth a line (only the
            // first: logging allocates, and a firefight goes on allocation-free).
            static double logged_for_load = -1.0;
            const double load = engine::time().time() - engine::time().time_since_scene_load();
            if (load != logged_for_load) {
                logged_for_load = load;
                engine::log_info("npc " + object().name() + " hit the player");
            }
        }
    } else if (Damageable* d = best->object->get_component_in_parent<Damageable>(); d && d->alive()) {
        flesh = true;
        DamageInfo info;
        info.head_hit = best->object->layer() == layers::kHead;
        info.amount = damage * (info.head_hit ? headMultiplier : 1.0f);
        info.attacker = self;
        info.point = best->point;
        info.direction = direction;
        d->apply_damage(info);
    }
    if (ShotEffects* fx = effects_.get()) fx->impact(best->point, best->normal, flesh);
    return true;
}

} // namespace shooter
