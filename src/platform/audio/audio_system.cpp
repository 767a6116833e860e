/*
 * Plays the voices of the enabled sources through a fixed pool of OpenAL sources. Each frame
 * advances the voices' own clocks, hands the pool to the most important ones, then writes gain,
 * pitch and position to the device. The clocks never ask the device, so sounds end on time without
 * one, and a voice that loses its device source can later rejoin at the right place. Clips are
 * uploaded on first use, and their buffers stay bound to idle sources for reuse. The static
 * functions act on the one current system.
 */
#include "platform/audio/audio_system.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/voice.h"
#include "platform/device/application.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"

namespace audio {
namespace {

AudioSystem* g_current = nullptr;

ALCdevice* as_device(void* p) { return static_cast<ALCdevice*>(p); }
ALCcontext* as_context(void* p) { return static_cast<ALCcontext*>(p); }

// Our axes are left-handed (Z forward); OpenAL's are right-handed (-Z forward).
void to_al(engine::Vec3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

// Gain by distance, before spatial_blend is applied. With min 1 and max 500, the logarithmic curve
// gives 1/4 = 0.25 at 4 m and stays at 1/500 = 0.002 past 500 m. Linear from 1 to 11 gives 0.5 at
// 6 m. The floor on `near` avoids dividing by zero, and `far` is never below `near`, as std::clamp
// requires.
float distance_gain(const AudioSource& s, float distance) {
    const float near = std::max(s.min_distance, 0.0001f);
    const float far = std::max(s.max_distance, near);
    if (s.rolloff == Rolloff::Linear) {
        if (far <= near) return distance <= near ? 1.0f : 0.0f;
        return 1.0f - engine::inverse_lerp(near, far, distance);
    }
    return near / std::clamp(distance, near, far);
}

// A voice whose clip has arrived can sound; a pending clip's voice waits silently.
bool sounding(const Voice& v) { return v.playing && v.clip && v.clip->ready(); }

} // namespace

// The first system alive becomes the current one and opens the device. A later one has no device
// sources of its own, and the static functions keep going to the first.
AudioSystem::AudioSystem(engine::Engine& engine, Options options) : engine_(engine) {
    if (g_current) {
        engine::log_error("audio: a second audio system stays silent; destroy the first one");
    } else {
        g_current = this;
        open_device(options);
    }
    engine_.add_system(this);
}

AudioSystem::~AudioSystem() {
    engine_.remove_system(this);
    if (g_current != this) return;
    // Voices let go of their slots while g_current is still set, as free_slot() works through it.
    // They stay marked as playing with their time kept; only the slot numbers, which mean nothing
    // once the pool is gone, are reset.
    for (AudioSource* s : detail::enabled_sources()) {
        free_slot(s->main_);
        for (Voice& v : s->one_shots_) free_slot(v);
    }
    close_device();
    g_current = nullptr;
}

AudioSystem* AudioSystem::current() { return g_current; }

// Opens the device and fills the pool. On failure the pool stays empty, so assign_slots() hands
// out nothing while the clocks run on. The final 0 passed to setenv leaves a driver already chosen
// in the environment in place.
bool AudioSystem::open_device(const Options& options) {
    // The driver list is read when OpenAL first starts, so this must come before any call.
    if (device::headless()) setenv("ALSOFT_DRIVERS", "null", 0);
    ALCdevice* device =
        alcOpenDevice(options.device_name.empty() ? nullptr : options.device_name.c_str());
    if (!device) {
        engine::log_warning("audio: no sound device could be opened" +
                            (options.device_name.empty() ? std::string()
                                                         : " (\"" + options.device_name + "\")") +
                            "; sound is off");
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        engine::log_warning("audio: the sound device gave no context; sound is off");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    alDistanceModel(AL_NONE); // distance gain is ours: see distance_gain()
    // Clears any earlier error, so the check in the loop does not blame alGenSources for it.
    alGetError();
    for (int i = 0; i < options.max_voices; ++i) {
        ALuint source = 0;
        alGenSources(1, &source);
        if (alGetError() != AL_NO_ERROR) break; // the device offers no more
        // Positions are relative to the listener: the OpenAL listener is never moved, and
        // update_device() turns each offset into the listener's space itself.
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        slots_.push_back(source);
    }
    // Both lists run parallel to slots_, with one index for all three: whether a voice holds the
    // source, and which buffer is bound to it (0 for none).
    slot_used_.assign(slots_.size(), false);
    slot_buffer_.assign(slots_.size(), 0);
    engine::log_info("audio: \"" + std::string(alcGetString(device, ALC_DEVICE_SPECIFIER)) +
                     "\" with " + std::to_string(slots_.size()) + " voices");
    return true;
}

// Sources are deleted before buffers because OpenAL refuses to delete a buffer still attached to a
// source. Setting each clip's buffer to 0 keeps a clip that outlives the device from releasing it
// again, and lets a later system upload it afresh.
void AudioSystem::close_device() {
    if (!context_) return;
    if (!slots_.empty()) {
        for (ALuint s : slots_) alSourceStop(s);
        alDeleteSources(static_cast<ALsizei>(slots_.size()), slots_.data());
    }
    slots_.clear();
    slot_used_.clear();
    slot_buffer_.clear();
    for (const AudioClip* clip : uploaded_) {
        ALuint buffer = clip->device_buffer();
        alDeleteBuffers(1, &buffer);
        clip->set_device_buffer(0);
    }
    uploaded_.clear();
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(as_context(context_));
    alcCloseDevice(as_device(device_));
    context_ = nullptr;
    device_ = nullptr;
}

int AudioSystem::voices_in_use() const {
    return static_cast<int>(std::count(slot_used_.begin(), slot_used_.end(), true));
}

// Takes the device source from a voice without ending the voice: `playing` and `time` are
// untouched. A voice pushed out at 1.0 s that gets a source back 0.5 s later resumes at 1.5 s at
// normal pitch, since clearing `started` makes update_voice() seek. Works on a voice without a
// slot, and without a system.
void AudioSystem::free_slot(Voice& voice) {
    AudioSystem* self = g_current;
    if (self && voice.slot >= 0 && voice.slot < static_cast<int>(self->slots_.size())) {
        // The buffer stays on the source: binding one allocates inside OpenAL, and the next
        // voice of the same clip takes this source back as it is (assign_slots).
        alSourceStop(self->slots_[static_cast<std::size_t>(voice.slot)]);
        self->slot_used_[static_cast<std::size_t>(voice.slot)] = false;
    }
    voice.slot = -1;
    voice.started = false;
}

// Called from the clip's destructor, so the clip must also leave uploaded_, which holds plain
// pointers that close_device() follows.
void AudioSystem::release_clip_buffer(const AudioClip& clip) {
    AudioSystem* self = g_current;
    ALuint buffer = clip.device_buffer();
    if (!self || buffer == 0 || !self->context_) return;
    // A buffer still on a source cannot be deleted: take it off the sources that kept it.
    for (std::size_t i = 0; i < self->slots_.size(); ++i) {
        if (self->slot_buffer_[i] != buffer) continue;
        alSourceStop(self->slots_[i]);
        alSourcei(self->slots_[i], AL_BUFFER, 0);
        self->slot_buffer_[i] = 0;
    }
    alDeleteBuffers(1, &buffer);
    clip.set_device_buffer(0);
    auto& list = self->uploaded_;
    list.erase(std::remove(list.begin(), list.end(), &clip), list.end());
}

// Uploads a clip ahead of its first play, so that the work does not fall in the frame that starts
// it. Pending and empty clips are skipped. If no unused source is without a buffer, the clip is
// still uploaded, only not bound.
void AudioSystem::prepare_clip(const AudioClip& clip) {
    AudioSystem* self = g_current;
    if (!self || !self->context_ || !clip.ready() || clip.samples().empty()) return;
    const unsigned buffer = self->buffer_of(clip);
    if (buffer == 0) return;
    // Binding allocates as well: a source that has never played takes the clip now, and
    // its first voice finds it there (free_slot_for).
    for (std::size_t i = 0; i < self->slots_.size(); ++i)
        if (self->slot_buffer_[i] == buffer) return;
    for (std::size_t i = 0; i < self->slots_.size(); ++i) {
        if (self->slot_used_[i] || self->slot_buffer_[i] != 0) continue;
        alSourcei(self->slots_[i], AL_BUFFER, static_cast<ALint>(buffer));
        self->slot_buffer_[i] = buffer;
        return;
    }
}

// Uploads on first use and returns the stored buffer afterwards. Returns 0 when the device refuses
// the data; the clip then stays unmarked, so a later call tries again.
unsigned AudioSystem::buffer_of(const AudioClip& clip) {
    if (clip.device_buffer() != 0) return clip.device_buffer();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 clip.samples().data(),
                 static_cast<ALsizei>(clip.samples().size() * sizeof(std::int16_t)),
                 clip.sample_rate());
    if (alGetError() != AL_NO_ERROR) {
        engine::log_error("audio: the device refused clip \"" + clip.name() + "\"");
        alDeleteBuffers(1, &buffer);
        return 0;
    }
    clip.set_device_buffer(buffer);
    uploaded_.push_back(&clip);
    return buffer;
}

// Acts only on a change of state and needs an open device.
void AudioSystem::set_suspended(bool suspended) {
    if (suspended == suspended_) return;
    suspended_ = suspended;
    auto* device = static_cast<ALCdevice*>(device_);
    if (!device) return;
    if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device")) {
        const char* name = suspended ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT";
        // Extension functions are looked up by name at run time. When the lookup finds nothing,
        // control falls through to the volume fallback below.
        if (auto call = reinterpret_cast<void(ALC_APIENTRY*)(ALCdevice*)>(alcGetProcAddress(device, name))) {
            call(device);
            return;
        }
    }
    // Without device pausing: silent, and the next frame after the return sets the volume again.
    if (context_) alListenerf(AL_GAIN, suspended ? 0.0f : listener_volume());
}

// The order matters: advance() ends finished voices and frees their sources, assign_slots() shares
// out what is free, and update_device() then starts the voices that just got one. listener_pose()
// must run once a frame, since it overwrites the position it measures velocity from.
void AudioSystem::end_frame() {
    const float dt = engine_.time().unscaled_delta_time();
    const bool paused = listener_paused();
    for (AudioSource* s : detail::enabled_sources()) advance(*s, dt, paused);
    assign_slots();
    update_device(listener_pose(dt), dt, paused);
}

// Moves the clocks of one source by `dt` times its pitch, so 0.1 s at pitch 2 covers 0.2 s of the
// clip. A negative pitch counts as 0, and a paused source takes a step of 0 yet keeps its voices.
void AudioSystem::advance(AudioSource& source, float dt, bool paused) {
    const bool held = paused && !source.ignore_listener_pause;
    const double step = held ? 0.0 : static_cast<double>(dt) * std::max(source.pitch, 0.0f);
    // Copied every frame, so changing `loop` on a playing source takes effect at once.
    source.main_.loop = source.loop;
    // Returns whether the voice goes on. A missing or empty clip has length 0 and ends at once,
    // which also keeps fmod from dividing by zero.
    auto run = [&](Voice& v) {
        if (!v.playing) return false;
        // Not arrived yet: it waits at its start, `fresh`, and runs from the frame after.
        if (v.clip && !v.clip->ready()) return true;
        const double length = v.clip ? v.clip->length() : 0.0;
        if (length <= 0.0) return false;
        // The first frame does not count: `dt` covers time before the voice reached the device,
        // and adding it would put the clock ahead of the sound.
        if (v.fresh) {
            v.fresh = false;
            return true;
        }
        v.time += step;
        if (v.time < length) return true;
        if (v.loop) {
            // Keeps the overshoot instead of restarting at 0: in a 2 s clip, 1.95 s plus 0.1 s
            // gives 2.05 s and wraps to 0.05 s.
            v.time = std::fmod(v.time, length);
            return true;
        }
        return false;
    };
    if (source.main_.playing && !run(source.main_)) {
        free_slot(source.main_);
        source.main_.playing = false;
        source.main_.time = 0.0;
    }
    auto& shots = source.one_shots_;
    for (Voice& v : shots)
        if (!run(v)) {
            free_slot(v);
            v.playing = false;
        }
    // Finished one-shots are erased only after the loop has freed their slots; erasing shifts the
    // others within the vector, each taking its slot number along.
    shots.erase(std::remove_if(shots.begin(), shots.end(), [](const Voice& v) { return !v.playing; }),
                shots.end());
}

// Decides afresh each frame which voices are heard. The candidates point into the sources' own
// voices, so they hold only until a one-shot is added or removed, and the list is rebuilt every
// time.
void AudioSystem::assign_slots() {
    candidates_.clear();
    for (AudioSource* s : detail::enabled_sources()) {
        if (sounding(s->main_)) candidates_.push_back({&s->main_, s});
        for (Voice& v : s->one_shots_)
            if (sounding(v)) candidates_.push_back({&v, s});
    }
    // Most important first; of equals, the ones already heard keep their voices, then the
    // older ones, so sounds do not flicker in and out.
    std::sort(candidates_.begin(), candidates_.end(), [](const Candidate& a, const Candidate& b) {
        int pa = std::clamp(a.source->priority, 0, 256), pb = std::clamp(b.source->priority, 0, 256);
        if (pa != pb) return pa < pb;
        bool ha = a.voice->slot >= 0, hb = b.voice->slot >= 0;
        if (ha != hb) return ha;
        return a.voice->sequence < b.voice->sequence;
    });
    const std::size_t heard = std::min(candidates_.size(), slots_.size());
    // The losers give up their sources before the winners pick; otherwise a newly chosen voice
    // could find none free.
    for (std::size_t i = heard; i < candidates_.size(); ++i) free_slot(*candidates_[i].voice);
    for (std::size_t i = 0; i < heard; ++i) {
        Voice& v = *candidates_[i].voice;
        if (v.slot >= 0) continue;
        std::size_t index = free_slot_for(*v.clip);
        slot_used_[index] = true;
        v.slot = static_cast<int>(index);
        v.started = false;
    }
}

// Velocity is the distance moved over the frame time: 0.5 m in 0.02 s is 25 m/s. It stays at its
// default on the first frame, and when `dt` is 0, which would divide by zero.
AudioSystem::Pose AudioSystem::listener_pose(float dt) {
    Pose pose;
    if (AudioListener* l = AudioListener::active()) {
        pose.position = l->transform().position();
        pose.rotation = l->transform().rotation();
    }
    if (has_last_listener_position_ && dt > 0.0f)
        pose.velocity = (pose.position - last_listener_position_) / dt;
    last_listener_position_ = pose.position;
    has_last_listener_position_ = true;
    return pose;
}

// Works out gain, position and velocity once per source and shares them among its voices, whose
// own volume is multiplied in last. Positions are recorded even with no device.
void AudioSystem::update_device(const Pose& listener, float dt, bool paused) {
    const engine::Quat to_listener = listener.rotation.inverse();
    for (AudioSource* s : detail::enabled_sources()) {
        // Velocity for the Doppler shift, from how far the object moved this frame.
        engine::Vec3 position = s->transform().position();
        engine::Vec3 velocity;
        if (s->has_last_position_ && dt > 0.0f) velocity = (position - s->last_position_) / dt;
        s->last_position_ = position;
        s->has_last_position_ = true;
        if (!context_) continue;
        engine::Vec3 offset = to_listener * (position - listener.position);
        engine::Vec3 relative_velocity = to_listener * (velocity - listener.velocity);
        // The blend scales both distance loss and offset. At 0 the sound sits on the listener at
        // full volume; at 0.5, a distance gain of 0.25 becomes 0.625 and the offset is halved.
        const float blend = engine::clamp01(s->spatial_blend);
        s->resolve_route();
        const float gain = s->mute ? 0.0f
                                   : std::max(0.0f, s->volume) * s->output_gain() *
                                         engine::lerp(1.0f, distance_gain(*s, offset.length()), blend);
        ALfloat al_position[3], al_velocity[3];
        to_al(offset * blend, al_position);
        to_al(relative_velocity * (blend * std::max(0.0f, s->doppler_level)), al_velocity);
        auto apply = [&](Voice& v) {
            if (v.slot < 0) return;
            ALuint id = slots_[static_cast<std::size_t>(v.slot)];
            alSourcef(id, AL_GAIN, gain * v.volume);
            // OpenAL accepts only a pitch above zero, hence the floor.
            alSourcef(id, AL_PITCH, std::max(s->pitch, 0.01f));
            alSourcefv(id, AL_POSITION, al_position);
            alSourcefv(id, AL_VELOCITY, al_velocity);
            alSourcei(id, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
            update_voice(*s, v, paused);
        };
        if (s->main_.playing) apply(s->main_);
        for (Voice& v : s->one_shots_) apply(v);
    }
    if (context_) alListenerf(AL_GAIN, listener_volume());
}

// Prefers a source that already holds the clip, which saves a bind, then an empty one, so that
// buffers kept on other sources stay there for their own clips. Returns slots_.size(), not a valid
// index, when all are in use, so the caller must make sure one is free.
std::size_t AudioSystem::free_slot_for(const AudioClip& clip) const {
    // A free source already holding the clip's buffer, else an empty one, else any free one.
    std::size_t empty = slots_.size(), any = slots_.size();
    const unsigned held = clip.device_buffer();
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slot_used_[i]) continue;
        if (held != 0 && slot_buffer_[i] == held) return i;
        if (slot_buffer_[i] == 0 && empty == slots_.size()) empty = i;
        if (any == slots_.size()) any = i;
    }
    return empty < slots_.size() ? empty : any;
}

// Starts a voice that is new on its source or was moved by set_time(), and otherwise only follows
// the listener pause. The voice must hold a slot.
void AudioSystem::update_voice(AudioSource& source, Voice& voice, bool paused) {
    ALuint id = slots_[static_cast<std::size_t>(voice.slot)];
    const bool held = paused && !source.ignore_listener_pause;
    if (!voice.started) {
        ALuint buffer = buffer_of(*voice.clip);
        unsigned& bound = slot_buffer_[static_cast<std::size_t>(voice.slot)];
        // OpenAL does not allow changing the buffer of a playing or paused source, so it is
        // stopped first.
        alSourceStop(id);
        if (bound != buffer) {
            alSourcei(id, AL_BUFFER, static_cast<ALint>(buffer));
            bound = buffer;
        }
        alSourcef(id, AL_SEC_OFFSET, static_cast<ALfloat>(voice.time));
        // Set even when the upload failed, so a refused clip is not uploaded and logged again each
        // frame; the voice runs out its time in silence.
        voice.started = true;
        if (buffer == 0) return;
        if (held) alSourcePause(id); // an initial source paused keeps its offset
        else alSourcePlay(id);
        return;
    }
    // A source that stopped by itself is left alone here: the end of a voice is decided by its
    // clock in advance(), not by the device.
    ALint state = AL_STOPPED;
    alGetSourcei(id, AL_SOURCE_STATE, &state);
    if (held && state == AL_PLAYING) alSourcePause(id);
    else if (!held && state == AL_PAUSED) alSourcePlay(id);
}

} // namespace audio
