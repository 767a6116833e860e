/*
 * Synthesises four short interface sounds and registers them, together with the four music pieces,
 * under "synth/" paths. Each sound layers tones or noise, shapes the layers with a decay or an
 * envelope, mixes them and sets the final level before the result becomes a clip. Registration
 * passes the functions themselves, uncalled, so the paths are the only link between a request and
 * the code that builds its clip.
 */
#include "frontend/FrontEndSounds.h"

#include "frontend/FrontEndMusic.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/synth.h"

namespace front_end_sounds {

using namespace audio::synth;

// The three layers die away at different rates: the noise tick first (0.003 s), then the 2500 Hz
// ping (0.008 s), then the 1250 Hz body (0.012 s), so the click starts sharp and ends on its lower
// tone.
audio::ClipHandle ui_click() {
    Signal body = tone(1250.0f, 0.05f, Wave::Square, 0.5f);
    apply_decay(body, 0.012f);
    Signal ping = tone(2500.0f, 0.05f, Wave::Triangle, 0.4f);
    apply_decay(ping, 0.008f);
    Signal tick = noise(0.012f, 7, 0.5f);
    high_pass(tick, 3000.0f);
    apply_decay(tick, 0.003f);
    Signal out = mix(mix(body, ping), tick);
    low_pass(out, 7000.0f);
    // Level comes last because mixing and filtering both change the peak; the gains above only set
    // the balance between layers.
    normalize(out, 0.6f);
    return to_clip(out, "ui_click");
}

audio::ClipHandle ui_buy() {
    // Two bright notes a fourth apart (B5, E6), each with a shimmer an octave up.
    Signal first = mix(tone(988.0f, 0.16f, Wave::Triangle, 0.6f), tone(1976.0f, 0.16f, Wave::Sine, 0.25f));
    apply_decay(first, 0.07f);
    Signal second = mix(tone(1319.0f, 0.4f, Wave::Triangle, 0.6f), tone(2637.0f, 0.4f, Wave::Sine, 0.3f));
    apply_decay(second, 0.14f);
    // The second note enters at 0.09 s while the first, 0.16 s long, still sounds, so they overlap
    // by 0.07 s.
    Signal out = mix(first, second, 1.0f, 0.09f);
    normalize(out, 0.7f);
    return to_clip(out, "ui_buy");
}

audio::ClipHandle ui_denied() {
    Signal a = tone(180.0f, 0.12f, Wave::Square, 0.5f);
    apply_envelope(a, {0.004f, 0.02f, 0.8f, 0.03f});
    Signal b = tone(140.0f, 0.16f, Wave::Square, 0.5f);
    apply_envelope(b, {0.004f, 0.02f, 0.8f, 0.05f});
    // The first buzz is 0.12 s long and the second starts at 0.15 s, which leaves a 0.03 s gap
    // between them.
    Signal out = mix(a, b, 1.0f, 0.15f);
    low_pass(out, 1800.0f);
    normalize(out, 0.6f);
    return to_clip(out, "ui_denied");
}

audio::ClipHandle type_click() {
    Signal clack = noise(0.03f, 11, 0.6f);
    high_pass(clack, 2200.0f);
    apply_decay(clack, 0.005f);
    Signal thunk = tone(320.0f, 0.03f, Wave::Sine, 0.5f);
    apply_decay(thunk, 0.008f);
    Signal out = mix(clack, thunk);
    normalize(out, 0.35f);
    return to_clip(out, "type_click");
}

} // namespace front_end_sounds

void RegisterFrontEndSounds() {
    // The music would take most of a menu's start-up to make: it is baked at build time and
    // arrives on the clip library's worker while the scene already runs.
    audio::register_baked_clip("synth/menu_theme_a", front_end_music::menu_theme_a);
    audio::register_baked_clip("synth/menu_theme_b", front_end_music::menu_theme_b);
    audio::register_baked_clip("synth/menu_ambience", front_end_music::menu_ambience);
    audio::register_baked_clip("synth/cutscene_theme", front_end_music::cutscene_theme);
    audio::register_clip_maker("synth/ui_click", front_end_sounds::ui_click);
    audio::register_clip_maker("synth/ui_buy", front_end_sounds::ui_buy);
    audio::register_clip_maker("synth/ui_denied", front_end_sounds::ui_denied);
    audio::register_clip_maker("synth/type_click", front_end_sounds::type_click);
}
