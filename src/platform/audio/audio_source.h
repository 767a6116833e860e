#pragma once
// A sound emitter on a scene object. It plays its own clip (play, with looping) and any
// number of overlapping one-shots (play_one_shot), heard from the object's position as
// far as spatial_blend says, through a group of a mixer: `output_group` of `output_mixer`
// when set, else its channel's group ("SFX", "Music", "Voice") of the scene's mixer, else
// that group of the game's default mixer (mixer_asset.h). The player's volumes are the
// exposed groups of those mixers, so every sound follows them through its group.
//
// Playback time follows the engine's unscaled frame time, stopped while the listener is
// paused, so game logic that waits for a sound to end works the same with no sound
// device at all. Disabling the source stops everything it plays.

#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/audio_channels.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/mixer.h"
#include "platform/audio/voice.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace audio {

class AudioSystem;

enum class Rolloff {
    Logarithmic, // volume min_distance / distance, levelling off at max_distance
    Linear,      // full volume up to min_distance, silent from max_distance
};

class AudioSource : public engine::Component {
public:
    ClipHandle clip;            // set in code; from a scene file through `clip_asset`
    engine::AssetPath clip_asset; // scene field "clip": loaded when first needed
    float volume = 1.0f;        // 0..1
    float pitch = 1.0f;         // playback speed; time runs this much faster (> 0)
    bool loop = false;
    float spatial_blend = 0.0f; // 0: flat 2D, 1: fully positional
    float doppler_level = 1.0f; // 0: no Doppler shift
    float min_distance = 1.0f;  // metres: full volume inside
    float max_distance = 500.0f; // metres
    Rolloff rolloff = Rolloff::Logarithmic;
    int priority = 128;         // 0 most important .. 256 least; decides who keeps a device voice
    bool mute = false;          // keeps playing (time runs), heard at volume 0
    bool play_on_awake = true;  // play `clip` when enabled
    bool ignore_listener_pause = false; // keeps playing while the listener is paused (menus)
    // Kept for scene compatibility; the output has no effects to bypass.
    bool bypass_effects = false;
    bool bypass_listener_effects = false;
    bool bypass_reverb_zones = false;
    engine::Ref<Mixer> output_mixer; // none: straight to the listener
    std::string output_group;        // a group of output_mixer
    Channel channel = Channel::Effects; // the group it goes through when output_mixer is not set

    ~AudioSource() override;
    void on_created() override;
    void on_enabled() override;
    void on_disabled() override;

    // Starts `clip` from the beginning (restarts it when playing). Needs an enabled source.
    void play();
    // Plays `one_shot` once over whatever else plays, at volume * volume_scale.
    void play_one_shot(ClipHandle one_shot, float volume_scale = 1.0f);
    void stop();      // the clip and every one-shot
    // The clip or a one-shot is playing (also while the listener pause holds it).
    bool is_playing() const;
    // Seconds into the clip (0 when it is not playing); set_time seeks.
    double time() const { return main_.playing ? main_.time : 0.0; }
    void set_time(double seconds);

    // Routes the output to `group` of `mixer` (nullptr clears). Returns false, changing
    // nothing, when the mixer has no such group.
    bool set_output(Mixer* mixer, std::string_view group);
    // Gain of the group it goes through, parents and all (1 without one).
    float output_gain() const;
    // Finds the scene's mixer for the channel's group when the scenes changed since the
    // last look (the audio system asks every frame; it allocates nothing).
    void resolve_route();

    // Whether a sound of this source holds a device voice right now (tests, debugging).
    bool audible() const;

private:
    friend class AudioSystem;
    void resolve_clip();
    void release_voices();

    engine::Ref<Mixer> route_mixer_; // the scene's mixer with the channel's group
    std::uint64_t route_version_ = ~std::uint64_t{0};
    Voice main_;
    std::vector<Voice> one_shots_;
    engine::Vec3 last_position_;
    bool has_last_position_ = false;
};

namespace detail {
// Enabled sources, in enabling order (the audio system walks them each frame).
std::vector<AudioSource*>& enabled_sources();
std::uint64_t next_voice_sequence();
} // namespace detail

} // namespace audio
