/*
 * Keeps the playback state of a source and finds the mixer group that sets its gain, while the
 * audio system does the device work. Playing only fills in a Voice: the system's next frame pass
 * starts its clock, gives it a device source if one can be had, and uploads the clip. Enabled
 * sources register in a shared list which that pass walks, so a source outside the list neither
 * advances nor sounds.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>
#include <utility>

#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/mixer_asset.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace audio {

IRONCONVOY_ENUM(Rolloff) {
    type.value("Logarithmic", Rolloff::Logarithmic).value("Linear", Rolloff::Linear);
}

IRONCONVOY_ENUM(Channel) {
    type.value("Effects", Channel::Effects).value("Music", Channel::Music).value("Voice", Channel::Voice);
}

IRONCONVOY_COMPONENT(AudioSource) {
    type.field("clip", &AudioSource::clip_asset)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("spatial_blend", &AudioSource::spatial_blend)
        .field("doppler_level", &AudioSource::doppler_level)
        .field("min_distance", &AudioSource::min_distance)
        .field("max_distance", &AudioSource::max_distance)
        .field("rolloff", &AudioSource::rolloff)
        .field("priority", &AudioSource::priority)
        .field("mute", &AudioSource::mute)
        .field("play_on_awake", &AudioSource::play_on_awake)
        .field("ignore_listener_pause", &AudioSource::ignore_listener_pause)
        .field("bypass_effects", &AudioSource::bypass_effects)
        .field("bypass_listener_effects", &AudioSource::bypass_listener_effects)
        .field("bypass_reverb_zones", &AudioSource::bypass_reverb_zones)
        .field("output_mixer", &AudioSource::output_mixer)
        .field("output_group", &AudioSource::output_group)
        .field("channel", &AudioSource::channel)
        .method("play", &AudioSource::play)
        .method("stop", &AudioSource::stop);
}

namespace detail {

std::vector<AudioSource*>& enabled_sources() {
    static std::vector<AudioSource*> list;
    return list;
}

// Numbers start at 1 and grow with each start, so of two voices the smaller number is the older
// one when device sources are shared out.
std::uint64_t next_voice_sequence() {
    static std::uint64_t next = 0;
    return ++next;
}

} // namespace detail

namespace {
// Does nothing when the source is not listed, so both on_disabled() and the destructor can call
// it.
void forget(AudioSource* source) {
    auto& list = detail::enabled_sources();
    list.erase(std::remove(list.begin(), list.end(), source), list.end());
}
} // namespace

AudioSource::~AudioSource() {
    release_voices();
    forget(this);
}

void AudioSource::on_created() { resolve_clip(); }

void AudioSource::on_enabled() {
    route_version_ = ~std::uint64_t{0}; // look for the scene's mixer again
    resolve_route();
    // Removing the source before adding it keeps it in the list once; a second entry would advance
    // its clocks twice a frame.
    forget(this);
    detail::enabled_sources().push_back(this);
    // Without a last position the first frame gives no velocity, so a move made while disabled
    // causes no Doppler jump.
    has_last_position_ = false;
    if (play_on_awake) {
        resolve_clip();
        if (clip) play();
    }
}

void AudioSource::on_disabled() {
    stop();
    forget(this);
}

void AudioSource::resolve_clip() {
    if (!clip && !clip_asset.empty()) clip = find_clip(clip_asset);
}

void AudioSource::play() {
    if (!active_and_enabled()) {
        engine::log_warning("audio: cannot play a disabled audio source on \"" +
                            object().name() + "\"");
        return;
    }
    resolve_clip();
    // The old device source is given back before the voice is reset; this also clears `started`,
    // so a restart seeks to 0. With no clip the voice ends up not playing.
    AudioSystem::free_slot(main_);
    main_.clip = clip;
    main_.volume = 1.0f;
    main_.time = 0.0;
    main_.loop = loop;
    main_.playing = clip != nullptr;
    main_.fresh = true;
    main_.sequence = detail::next_voice_sequence();
}

// Each call adds a voice of its own, so the same clip can overlap itself; the system removes the
// voice when its time runs out. The one-shot never loops, whatever `loop` says.
void AudioSource::play_one_shot(ClipHandle one_shot, float volume_scale) {
    if (!one_shot) return;
    if (!active_and_enabled()) {
        engine::log_warning("audio: cannot play a disabled audio source on \"" +
                            object().name() + "\"");
        return;
    }
    Voice v;
    v.clip = std::move(one_shot);
    v.volume = volume_scale;
    v.playing = true;
    v.fresh = true;
    v.sequence = detail::next_voice_sequence();
    one_shots_.push_back(std::move(v));
}

void AudioSource::stop() { release_voices(); }

// Device sources go back before the voices are dropped, because the slot number in a Voice is the
// only link to the one it holds.
void AudioSource::release_voices() {
    AudioSystem::free_slot(main_);
    main_.playing = false;
    main_.time = 0.0;
    for (Voice& v : one_shots_) AudioSystem::free_slot(v);
    one_shots_.clear();
}

bool AudioSource::is_playing() const { return main_.playing || !one_shots_.empty(); }

// Moves the main clip only, not the one-shots. The time is kept within the clip: 7 s asked of a 5
// s clip gives 5 s, which ends it on the next advance, or wraps it to the start when it loops.
void AudioSource::set_time(double seconds) {
    if (!main_.playing || !main_.clip) return;
    main_.time = std::clamp(seconds, 0.0, main_.clip->length());
    main_.started = false; // the system seeks the device source on its next pass
}

bool AudioSource::set_output(Mixer* mixer, std::string_view group) {
    if (!mixer) {
        output_mixer.reset();
        output_group.clear();
        return true;
    }
    const MixerGroup* g = mixer->find_group(group);
    if (!g) return false;
    output_mixer.reset(mixer);
    // The group's own name is stored rather than the text passed in, since output_gain() looks the
    // group up by this name again.
    output_group = g->name;
    return true;
}

float AudioSource::output_gain() const {
    if (const Mixer* m = output_mixer.get()) return m->effective_gain(output_group);
    if (const Mixer* m = route_mixer_.get()) return m->effective_gain(channel_group(channel));
    return effective_gain_in(default_mixer_groups(), channel_group(channel));
}

// Searches only when the engine's structure version has moved since the last look, so calling it
// each frame costs a comparison. A mixer lacking the channel's exact group is not kept, and
// output_gain() then falls back to the default groups.
void AudioSource::resolve_route() {
    engine::Engine* engine = engine::Engine::current();
    if (output_mixer || !engine || engine->structure_version() == route_version_) return;
    route_version_ = engine->structure_version();
    Mixer* m = engine->find_component<Mixer>();
    route_mixer_.reset(m && m->find_exact_group(channel_group(channel)) ? m : nullptr);
}

bool AudioSource::audible() const {
    if (main_.playing && main_.slot >= 0) return true;
    for (const Voice& v : one_shots_)
        if (v.slot >= 0) return true;
    return false;
}

} // namespace audio
