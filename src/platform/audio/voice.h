#pragma once
// One sound in flight on a source: the source's own clip (play) or a one-shot. Its time
// is kept by the audio system on the engine's clock, whether or not it holds one of the
// device's sources ("slot"): a voice that lost its slot to a more important one plays on
// silently and is heard again, at the right place, when a slot frees up.

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace audio {

struct Voice {
    ClipHandle clip;
    float volume = 1.0f;    // the one-shot's own volume (1 for the source's clip)
    double time = 0.0;      // seconds into the clip
    bool loop = false;
    bool playing = false;
    bool fresh = false;     // started this frame: its time starts running from the next one
    std::uint64_t sequence = 0; // start order: of equal priorities the older one keeps its slot
    // Device side, managed by the audio system.
    int slot = -1;          // index into the system's device sources; -1: none
    bool started = false;   // the device source holds the clip and was started at `time`
};

} // namespace audio
