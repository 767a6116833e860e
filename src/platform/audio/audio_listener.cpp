/*
 * Keeps the enabled listeners in enabling order, the front one being in use, plus a process-wide
 * pause flag and volume that the audio system reads each frame.
 */
#include "platform/audio/audio_listener.h"

#include <algorithm>
#include <vector>

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace audio {
namespace {

std::vector<AudioListener*>& enabled_listeners() {
    static std::vector<AudioListener*> list;
    return list;
}

void forget(AudioListener* listener) {
    auto& list = enabled_listeners();
    list.erase(std::remove(list.begin(), list.end(), listener), list.end());
}

bool g_paused = false;
float g_volume = 1.0f;

} // namespace

IRONCONVOY_COMPONENT(AudioListener) {}

void AudioListener::on_enabled() {
    // Removing first keeps the list free of duplicates; a listener enabled again goes to the back.
    forget(this);
    enabled_listeners().push_back(this);
}

void AudioListener::on_disabled() { forget(this); }

// The list holds raw pointers, so none may outlive its listener.
AudioListener::~AudioListener() { forget(this); }

AudioListener* AudioListener::active() {
    auto& list = enabled_listeners();
    return list.empty() ? nullptr : list.front();
}

void set_listener_paused(bool paused) { g_paused = paused; }
bool listener_paused() { return g_paused; }
void set_listener_volume(float volume) { g_volume = std::max(0.0f, volume); }
float listener_volume() { return g_volume; }

} // namespace audio
