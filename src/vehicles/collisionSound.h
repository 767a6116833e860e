#pragma once
// Crash sounds of a vehicle body: the relative velocities of its collisions with the world
// are summed as they arrive, the sum is sampled every 0.06 to 0.14 s, and a sampled impact
// above `middleDamage` plays a random medium crash clip (louder the harder), one above
// `greatDamage` a random heavy one at full volume. Contacts with the vehicle's own parts
// and with wheels never count. All crashes share one audio source, added at start.

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace audio {
class AudioSource;
class Mixer;
}

class collisionSound : public engine::Component {
public:
    engine::Ref<audio::Mixer> masterMixer;       // holds a group matching "collisions"
    std::vector<engine::AssetPath> middleSound;  // medium crash clips, at least one
    std::vector<engine::AssetPath> greatSound;   // heavy crash clips, at least one
    engine::Ref<audio::AudioSource> colAudio;    // created at start
    float middleDamage = 20.0f;  // m/s of sampled impact above which medium crashes sound
    float greatDamage = 100.0f;  // m/s above which heavy crashes sound

    void on_first_frame() override;
    void on_frame() override;
    void on_collision_begin(const physics::Collision& collision) override;

    // The last sampled impact (m/s) and whether that sampling played a clip (tests).
    float impact_speed() const { return impactSpeed; }
    bool played_heavy() const { return last_heavy_; }
    engine::Vec3 pending_impact() const { return sumImpactVelocity; }

private:
    const audio::ClipHandle& clip_of(const std::vector<audio::ClipHandle>& from) const;

    float lastTime = 0.0f;
    float interval = 0.1f;
    float intervalRand = 0.4f;
    float impactSpeed = 0.0f;
    engine::Vec3 sumImpactVelocity{};
    engine::Vec3 localImpactVelocity{};
    std::vector<audio::ClipHandle> middle_clips_, great_clips_; // resolved once
    bool last_heavy_ = false;
};
