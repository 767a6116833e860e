#pragma once
// The ears of the scene: sits on the camera's object; positional sound is heard from its
// transform. Only one listener counts, the first enabled one. The global volume and pause
// belong to the process, not to a listener, so they hold across scene loads.

#include "platform/engine/component.h"

namespace audio {

class AudioListener : public engine::Component {
public:
    void on_enabled() override;
    void on_disabled() override;
    ~AudioListener() override;

    // The listener in use; nullptr when none is enabled.
    static AudioListener* active();
};

// Pausing halts every source (their time stops too) except those that ignore the pause;
// play() while paused starts when the pause ends.
void set_listener_paused(bool paused);
bool listener_paused();
// Master volume, 0..1 (0 mutes everything).
void set_listener_volume(float volume);
float listener_volume();

} // namespace audio
