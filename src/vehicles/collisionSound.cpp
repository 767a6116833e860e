/*
 * Turns new collisions into crash sounds in two stages. on_collision_begin only adds to
 * sumImpactVelocity; on_frame empties that sum at jittered intervals, compares its length with the
 * two damage thresholds and plays a random clip through the one source. Clip paths become handles
 * in on_first_frame, so paths changed later have no effect.
 */
#include "vehicles/collisionSound.h"

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/physics/collision.h"
#include "platform/physics/colliders.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"

namespace {

// Lives at namespace scope because clip_of returns a reference and needs something lasting to
// refer to when a list is empty.
const audio::ClipHandle kNoClip;

std::vector<audio::ClipHandle> resolve(const std::vector<engine::AssetPath>& paths) {
    std::vector<audio::ClipHandle> clips;
    clips.reserve(paths.size());
    for (const engine::AssetPath& p : paths) clips.push_back(audio::find_clip(p));
    return clips;
}

// A null collider counts as no wheel, so a contact without a collider still adds to the impact.
bool is_wheel(const physics::Collider* c) {
    return c && c->object().get_component<physics::WheelCollider>() != nullptr;
}

} // namespace

void collisionSound::on_first_frame() {
    colAudio = object().add_component<audio::AudioSource>();
    middle_clips_ = resolve(middleSound);
    great_clips_ = resolve(greatSound);
    colAudio->play_on_awake = false;
    colAudio->loop = false;
    colAudio->clip = clip_of(middle_clips_);
    colAudio->volume = 1.0f;
    colAudio->spatial_blend = 0.8f;
}

const audio::ClipHandle& collisionSound::clip_of(const std::vector<audio::ClipHandle>& from) const {
    if (from.empty()) return kNoClip;
    return from[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(from.size())))];
}

void collisionSound::on_collision_begin(const physics::Collision& collision) {
    const physics::Rigidbody* own = object().get_component<physics::Rigidbody>();
    engine::Vec3 total{};
    for (const physics::ContactPoint& contact : collision.contacts) {
        const physics::Collider* other = contact.other_collider;
        // Without a rigidbody on this object there is nothing to compare with, and only wheel
        // contacts are left out.
        if (other && own && other->attached_rigidbody() == own) continue; // the vehicle's own part
        if (is_wheel(other) || is_wheel(contact.this_collider)) continue;
        // The running total is what the sum takes at every point: a collision with many
        // contact points weighs far more than a single touch.
        total += collision.relative_velocity;
        // Three counted contacts at relative velocity v add v, 2v and 3v, so 6v in all, expressed
        // in the vehicle's local axes.
        sumImpactVelocity += transform().inverse_transform_direction(total);
    }
}

void collisionSound::on_frame() {
    if (masterMixer && colAudio) colAudio->set_output(masterMixer.get(), "collisions");
    const float now = static_cast<float>(engine::time().time());
    if (now - lastTime >= interval) {
        localImpactVelocity = sumImpactVelocity;
        sumImpactVelocity = {};
        // The jitter goes into the stored time: up to 0.04 s earlier or later than now, which
        // shortens or lengthens the wait for the next sample.
        lastTime = now + interval * engine::random().range(-intervalRand, intervalRand);
    } else {
        // Zero between samples keeps the branches below from replaying the same impact on each
        // frame.
        localImpactVelocity = {};
    }
    impactSpeed = localImpactVelocity.length();
    if (!colAudio) return;
    if (middleDamage < impactSpeed && impactSpeed < greatDamage) {
        // With the default thresholds an impact of 60 gives 40 / 80 + 0.4 = 0.9.
        colAudio->volume = (impactSpeed - middleDamage) / (greatDamage - middleDamage) + 0.4f;
        colAudio->clip = clip_of(middle_clips_);
        colAudio->play();
        last_heavy_ = false;
    } else if (impactSpeed > greatDamage) {
        colAudio->volume = 1.0f;
        colAudio->clip = clip_of(great_clips_);
        colAudio->play();
        last_heavy_ = true;
    }
}

IRONCONVOY_COMPONENT(collisionSound) {
    type.field("masterMixer", &collisionSound::masterMixer)
        .field("middleSound", &collisionSound::middleSound)
        .field("greatSound", &collisionSound::greatSound)
        .field("colAudio", &collisionSound::colAudio)
        .field("middleDamage", &collisionSound::middleDamage)
        .field("greatDamage", &collisionSound::greatDamage);
}
