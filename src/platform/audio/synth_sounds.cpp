/*
 * Builds each stock sound from a short recipe: generate tones or noise, shape them, mix the
 * layers, then turn the result into a clip. Layers that fade at different speeds are decayed
 * before they are mixed, and where a recipe normalizes, it does so last because filtering and
 * mixing change the peak. register_stock_sounds builds them all at once and hands them to the clip
 * library.
 */
#include "platform/audio/synth_sounds.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/clip_library.h"
#include "platform/audio/synth.h"

namespace audio::synth {

ClipHandle gunshot(std::uint32_t seed) {
    Signal crack = noise(0.35f, seed);
    apply_decay(crack, 0.06f);
    Signal body = sweep(180.0f, 50.0f, 0.2f, Wave::Sine, 0.8f);
    apply_decay(body, 0.05f);
    Signal out = mix(crack, body);
    low_pass(out, 6000.0f);
    normalize(out);
    return to_clip(out, "gunshot");
}

ClipHandle click() {
    Signal out = tone(1800.0f, 0.03f, Wave::Square, 0.5f);
    // The 0.03 s tone lasts five time constants, so it has faded to under 1% when it is cut off.
    apply_decay(out, 0.006f);
    return to_clip(out, "click");
}

ClipHandle beep() {
    Signal out = tone(220.0f, 0.18f, Wave::Square, 0.4f);
    // The level drops to 0.8 by 0.025 s, holds, and fades out from 0.14 s.
    apply_envelope(out, {0.005f, 0.02f, 0.8f, 0.04f});
    low_pass(out, 2500.0f);
    return to_clip(out, "beep");
}

ClipHandle footstep(std::uint32_t seed) {
    Signal out = noise(0.12f, seed, 0.9f);
    low_pass(out, 700.0f);
    apply_envelope(out, {0.004f, 0.03f, 0.3f, 0.06f});
    normalize(out, 0.7f);
    return to_clip(out, "footstep");
}

ClipHandle impact(bool heavy, std::uint32_t seed) {
    const float seconds = heavy ? 0.9f : 0.5f;
    // The two pitches are not in a whole-number ratio (447/310 is about 1.44), which makes the
    // ring sound metallic rather than musical.
    Signal clang = mix(tone(heavy ? 310.0f : 520.0f, seconds, Wave::Triangle, 0.5f),
                       tone(heavy ? 447.0f : 733.0f, seconds, Wave::Sine, 0.4f));
    apply_decay(clang, heavy ? 0.25f : 0.12f);
    Signal crunch = noise(seconds, seed);
    low_pass(crunch, heavy ? 1500.0f : 3000.0f);
    apply_decay(crunch, heavy ? 0.15f : 0.07f);
    Signal out = mix(clang, crunch, 0.8f);
    normalize(out, heavy ? 0.95f : 0.75f);
    return to_clip(out, heavy ? "impact_heavy" : "impact_medium");
}

ClipHandle engine_hum(float hz) {
    // Whole cycles in one second, so the loop point does not click.
    const float base = std::max(1.0f, std::round(hz));
    // Multiples of a whole base also fit whole cycles: 55 Hz gives 55, 110 and 165. The level is
    // left steady, as a fade would be heard at every loop.
    Signal out = mix(tone(base, 1.0f, Wave::Saw, 0.5f), tone(base * 2.0f, 1.0f, Wave::Square, 0.2f));
    out = mix(out, tone(base * 3.0f, 1.0f, Wave::Sine, 0.15f));
    low_pass(out, 400.0f);
    normalize(out, 0.6f);
    return to_clip(out, "engine_hum");
}

ClipHandle countdown_tick() {
    Signal out = tone(1000.0f, 0.08f, Wave::Sine, 0.7f);
    apply_envelope(out, {0.002f, 0.02f, 0.6f, 0.03f});
    return to_clip(out, "countdown");
}

// Calling it again replaces the entries with fresh clips, as it does for a path whose earlier
// lookup failed and was remembered.
void register_stock_sounds() {
    register_clip("synth/gunshot", gunshot());
    register_clip("synth/click", click());
    register_clip("synth/beep", beep());
    register_clip("synth/footstep", footstep());
    register_clip("synth/impact_medium", impact(false));
    register_clip("synth/impact_heavy", impact(true));
    register_clip("synth/engine_hum", engine_hum());
    register_clip("synth/countdown", countdown_tick());
}

} // namespace audio::synth
