#pragma once
// A test world with the audio system on the null back end, and clips of exact lengths.

#include <memory>
#include <string>
#include <vector>

#include "engine/engine_fixture.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_listener.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/engine/scene_object.h"

namespace audiotest {

// A clip of `seconds` at a low rate, a steady non-zero level so it is audible.
inline audio::ClipHandle clip_of(double seconds, std::string name = "test") {
    constexpr int kRate = 1000;
    std::vector<float> samples(static_cast<std::size_t>(seconds * kRate + 0.5), 0.5f);
    return audio::make_clip(std::move(name), samples, kRate);
}

// Listener state is process-wide: every case starts unpaused at full volume.
class AudioWorld {
public:
    explicit AudioWorld(audio::AudioSystem::Options options = {}) {
        audio::set_listener_paused(false);
        audio::set_listener_volume(1.0f);
        system = std::make_unique<audio::AudioSystem>(world.engine, std::move(options));
    }
    ~AudioWorld() {
        system.reset();
        audio::set_listener_paused(false);
        audio::set_listener_volume(1.0f);
    }

    // A source not playing on its own, with the given clip.
    audio::AudioSource& source(audio::ClipHandle clip, int priority = 128,
                               std::string name = "speaker") {
        auto* s = world.object(std::move(name)).add_component<audio::AudioSource>();
        s->play_on_awake = false;
        s->clip = std::move(clip);
        s->priority = priority;
        return *s;
    }
    void frames(int n) { world.frames(n); }

    enginetest::World world;
    std::unique_ptr<audio::AudioSystem> system;
};

} // namespace audiotest
