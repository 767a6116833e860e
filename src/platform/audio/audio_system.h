#pragma once
// The sound output: owns the OpenAL device and context, and once a frame (end_frame)
// advances every playing sound on the engine's clock, hands the device's limited voices
// to the most important sounds, and moves them with their objects relative to the
// listener.
//
// Headless processes use OpenAL Soft's null back end (no sound card is touched) unless
// ALSOFT_DRIVERS says otherwise. When no device opens at all, that is logged once and the
// system keeps time without sound: sources still start, run and end.
//
// One system at a time; it adds itself to the engine and removes itself when destroyed.

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/math.h"

namespace audio {

class AudioClip;
class AudioSource;
struct Voice;

class AudioSystem : public engine::System {
public:
    struct Options {
        std::string device_name; // empty: the default device of the chosen back end
        // Device sources at most (the device may offer fewer). Binding a clip to a source
        // allocates inside the device, and a free source keeps its clip for the next voice
        // of it: with a source to spare for every clip a scene plays at once and in turn
        // (a firefight's shots, steps, impacts and voice lines), voices rebind nothing.
        int max_voices = 64;
    };

    explicit AudioSystem(engine::Engine& engine) : AudioSystem(engine, Options{}) {}
    AudioSystem(engine::Engine& engine, Options options);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    static AudioSystem* current();

    bool has_device() const { return context_ != nullptr; }
    // Device voices available (0 without a device).
    int voice_count() const { return static_cast<int>(slots_.size()); }
    // Device voices in use right now.
    int voices_in_use() const;

    void end_frame() override;

    // The app is in the background: the device stops mixing (sound off, the battery rests)
    // until it is resumed; the sounds' own state is kept.
    void set_suspended(bool suspended);
    bool suspended() const { return suspended_; }

    // ---- for clips and sources ----
    // Gives the voice's device source back (stopped); harmless without a system.
    static void free_slot(Voice& voice);
    static void release_clip_buffer(const AudioClip& clip);
    // Hands a clip to the device now rather than at its first play, and puts it on a
    // source nothing has played on yet: uploading and binding allocate inside the device,
    // so sounds a component may start at any moment (a soldier's voice lines) are prepared
    // when it starts. A clip not ready yet, or no device, waits for its first play.
    static void prepare_clip(const AudioClip& clip);

private:
    struct Candidate {
        Voice* voice;
        AudioSource* source;
    };
    struct Pose {
        engine::Vec3 position;
        engine::Quat rotation;
        engine::Vec3 velocity;
    };

    bool open_device(const Options& options);
    void close_device();
    void advance(AudioSource& source, float dt, bool paused);
    void assign_slots();
    void update_device(const Pose& listener, float dt, bool paused);
    void update_voice(AudioSource& source, Voice& voice, bool paused);
    std::size_t free_slot_for(const AudioClip& clip) const;
    unsigned buffer_of(const AudioClip& clip);
    Pose listener_pose(float dt);

    engine::Engine& engine_;
    bool suspended_ = false;
    void* device_ = nullptr;  // ALCdevice
    void* context_ = nullptr; // ALCcontext
    std::vector<unsigned> slots_;  // device sources
    std::vector<bool> slot_used_;
    std::vector<unsigned> slot_buffer_; // the buffer each source holds (kept when it is freed)
    std::vector<const AudioClip*> uploaded_;
    std::vector<Candidate> candidates_; // reused each frame
    engine::Vec3 last_listener_position_;
    bool has_last_listener_position_ = false;
};

} // namespace audio
