/*
 * Synthesises the vehicle and crash clips and, once a frame, sets the sounds of one vehicle from
 * its wheels and throttle. RegisterVehicleSounds() ties clip names to maker functions, which mix
 * waves and noise, shape them, level them and convert them to a clip. on_frame() gathers rear
 * wheel speed, skids and bumps in one pass over `wheels`, then derives pitch and volumes from
 * them.
 */
#include "vehicles/VehicleSounds.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/synth.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/input/input.h"
#include "platform/physics/wheel_collider.h"
#include "vehicles/car.h"
#include "vehicles/skidMarks.h"

namespace {

using namespace audio::synth;

// A one-second loop: a saw at the firing note with its half and a little noise, so the
// loop's pitch can be bent by the source without sounding like a pure tone.
audio::ClipHandle engine_loop(float hz, std::uint32_t seed, const char* name) {
    // An even whole `hz` gives both tones whole cycles in the one second, 48 and 24 for the bus,
    // so neither breaks phase where the loop restarts.
    Signal body = mix(tone(hz, 1.0f, Wave::Saw, 0.5f), tone(hz * 0.5f, 1.0f, Wave::Square, 0.35f));
    body = mix(body, noise(1.0f, seed, 0.12f));
    // The cutoff moves with the note: 288 Hz for the bus at 48 Hz, 432 Hz for the jeep at 72 Hz.
    low_pass(body, hz * 6.0f);
    normalize(body, 0.6f);
    return to_clip(body, name);
}

audio::ClipHandle tyre_squeal() {
    Signal s = mix(sweep(1150.0f, 1210.0f, 1.0f, Wave::Triangle, 0.4f), tone(1780.0f, 1.0f, Wave::Sine, 0.15f));
    Signal hiss = noise(1.0f, 21, 0.3f);
    high_pass(hiss, 2500.0f);
    s = mix(s, hiss);
    normalize(s, 0.5f);
    return to_clip(s, "tyre_squeal");
}

audio::ClipHandle bump() {
    Signal thud = sweep(110.0f, 45.0f, 0.22f, Wave::Sine, 0.9f);
    apply_decay(thud, 0.06f);
    Signal rattle = noise(0.15f, 5, 0.4f);
    low_pass(rattle, 900.0f);
    apply_decay(rattle, 0.03f);
    Signal out = mix(thud, rattle);
    normalize(out, 0.7f);
    return to_clip(out, "bump");
}

// Crashes: a burst of metal noise over a low thump, heavier ones longer and darker.
audio::ClipHandle crash(bool heavy, std::uint32_t seed, const char* name) {
    // The weight sets lengths, filters and pitches; two crashes of the same weight differ only in
    // the noise seed and the name.
    const float length = heavy ? 1.1f : 0.5f;
    Signal metal = noise(length, seed, 1.0f);
    high_pass(metal, heavy ? 300.0f : 700.0f);
    apply_decay(metal, heavy ? 0.25f : 0.1f);
    Signal ring = mix(tone(heavy ? 410.0f : 620.0f, length, Wave::Square, 0.25f),
                      tone(heavy ? 587.0f : 931.0f, length, Wave::Triangle, 0.2f));
    apply_decay(ring, heavy ? 0.35f : 0.15f);
    Signal thump = sweep(heavy ? 90.0f : 140.0f, 35.0f, 0.3f, Wave::Sine, 1.0f);
    apply_decay(thump, 0.08f);
    Signal out = mix(mix(metal, ring), thump);
    if (heavy) out = mix(out, noise(0.4f, seed + 7, 0.5f), 1.0f, 0.25f); // debris falling
    normalize(out, heavy ? 0.95f : 0.8f);
    return to_clip(out, name);
}

// Zero volume does not stop the source, so a loop runs on silently and is not restarted when it is
// heard again. A stopped source is started only once it has something to play.
void set_volume(audio::AudioSource& s, float volume) {
    s.volume = volume;
    if (volume > 0.0f && !s.is_playing()) s.play();
}

} // namespace

void RegisterVehicleSounds() {
    audio::register_clip_maker("synth/bus_engine", [] { return engine_loop(48.0f, 3, "bus_engine"); });
    audio::register_clip_maker("synth/jeep_engine", [] { return engine_loop(72.0f, 4, "jeep_engine"); });
    audio::register_clip_maker("synth/tyre_squeal", tyre_squeal);
    audio::register_clip_maker("synth/bump", bump);
    audio::register_clip_maker("synth/crash_medium_1", [] { return crash(false, 31, "crash_medium_1"); });
    audio::register_clip_maker("synth/crash_medium_2", [] { return crash(false, 32, "crash_medium_2"); });
    audio::register_clip_maker("synth/crash_heavy_1", [] { return crash(true, 41, "crash_heavy_1"); });
    audio::register_clip_maker("synth/crash_heavy_2", [] { return crash(true, 42, "crash_heavy_2"); });
}

void VehicleSounds::on_frame() {
    const bool driven = car1 && car1->controlled;
    float rpm = 0.0f;
    squeal_ = false;
    for (const engine::Ref<skidMarks>& w : wheels) {
        if (!w) continue;
        // The fastest rear wheel sets the engine speed, and fabs makes reversing count like
        // driving forward.
        if (w->rear)
            if (auto* collider = w->object().get_component<physics::WheelCollider>())
                rpm = std::max(rpm, std::fabs(collider->rpm()));
        squeal_ = squeal_ || w->skid;
        // Each bumping wheel plays its own one-shot at its own volume, so two wheels hitting
        // together are both heard.
        if (driven && w->bump && bumpSound) bumpSound->play_one_shot(bumpSound->clip, w->bumpVolume);
    }
    const float throttle = driven ? std::fabs(input::get_axis("Vertical")) : 0.0f;
    // With the default fields, 500 rpm at full throttle gives 0.6 + 0.8 + 0.15 = 1.55; without
    // throttle the cap of 2.2 is reached at 1000 rpm.
    pitch_ = std::min(maxPitch, idlePitch + rpm * pitchPerRpm + 0.15f * throttle);
    if (engineSound) {
        engineSound->pitch = pitch_;
        // A driven engine never falls silent at rest: by default it idles at 0.55 * 0.7 = 0.385
        // and reaches 0.55 at full throttle.
        set_volume(*engineSound, driven ? engineVolume * (0.7f + 0.3f * throttle) : 0.0f);
    }
    // `squeal_` itself follows the wheels even in a vehicle nobody drives; only the volume depends
    // on `driven`.
    if (tyreSound) set_volume(*tyreSound, driven && squeal_ ? tyreVolume : 0.0f);
}

IRONCONVOY_COMPONENT(VehicleSounds) {
    type.field("car1", &VehicleSounds::car1)
        .field("engineSound", &VehicleSounds::engineSound)
        .field("tyreSound", &VehicleSounds::tyreSound)
        .field("bumpSound", &VehicleSounds::bumpSound)
        .field("wheels", &VehicleSounds::wheels)
        .field("idlePitch", &VehicleSounds::idlePitch)
        .field("pitchPerRpm", &VehicleSounds::pitchPerRpm)
        .field("maxPitch", &VehicleSounds::maxPitch)
        .field("engineVolume", &VehicleSounds::engineVolume)
        .field("tyreVolume", &VehicleSounds::tyreVolume);
}
