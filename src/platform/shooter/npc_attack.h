#pragma once
// A soldier's rifle: Fire() shoots one round at the brain's current target (the player,
// the player's lean point or another soldier) at most `fireRate` times a second, scattered
// within `spread` degrees. A round that reaches the player hurts them through the player
// controller; one that reaches a soldier goes to its damage receiver. Each shot shows the
// muzzle flash, a tracer and the impact, and plays the rifle's report.

#include <cstdint>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/shooter/layers.h"

namespace engine {
class SceneObject;
}
namespace audio {
class AudioSource;
}

namespace shooter {

class NpcAgent;
class ShotEffects;

class NpcAttack : public engine::Component {
public:
    float damage = 8.0f;      // hit points a round
    float fireRate = 2.0f;    // rounds per second at most
    float spread = 2.5f;      // degrees, cone half-angle
    float range = 80.0f;      // metres
    float headMultiplier = 2.0f;
    float chestFraction = 0.7f; // of a target soldier's eye height, where rounds aim
    engine::Ref<engine::SceneObject> muzzle;      // where rounds leave (else chest height ahead)
    engine::Ref<engine::SceneObject> muzzleFlash; // shown for `flashSeconds` at each shot
    float flashSeconds = 0.05f;
    engine::AssetPath shotSound;  // else the game's synthesised report
    float shotVolume = 0.8f;
    std::uint32_t shotMask = layers::kShotMask | layers::bit(layers::kPlayer);

    // ---- state ----
    float lastFireTime = -100.0f;
    int shotsFired = 0;
    int playerHits = 0;

    // One round at the target, if the rate allows; true when it fired.
    bool Fire();

    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Vec3 muzzle_position() const;
    void show_flash(bool on);
    engine::Ref<NpcAgent> brain_;
    engine::Ref<ShotEffects> effects_;
    engine::Ref<audio::AudioSource> source_;
    audio::ClipHandle clip_;
    engine::Vec3 flash_scale_{1, 1, 1};
    float flash_until_ = -1.0f;
    bool flash_shown_ = false;
};

} // namespace shooter
