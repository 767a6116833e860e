#pragma once
// The game's stock sounds, built with the synthesis toolkit. Each call builds a fresh clip
// (cheap: a fraction of a second of 22 kHz mono); register_stock_sounds() makes them all
// answer to "synth/NAME" asset paths so scene files can name them.

#include <cstdint>

#include "platform/audio/audio_clip.h"

namespace audio::synth {

ClipHandle gunshot(std::uint32_t seed = 1);     // sharp crack with a noisy tail
ClipHandle click();                             // short UI tick
ClipHandle beep();                              // refused action
ClipHandle footstep(std::uint32_t seed = 1);    // dull thud on dirt
ClipHandle impact(bool heavy, std::uint32_t seed = 1); // metal crash (medium or heavy)
ClipHandle engine_hum(float hz = 55.0f);        // loopable one-second idle drone
ClipHandle countdown_tick();                    // urgent timer tick

// "synth/gunshot", "synth/click", "synth/beep", "synth/footstep", "synth/impact_medium",
// "synth/impact_heavy", "synth/engine_hum", "synth/countdown".
void register_stock_sounds();

} // namespace audio::synth
