#pragma once
// What a vehicle sounds like beyond its crashes: an engine loop whose pitch follows the
// driven wheels' speed (and rises a little with throttle), a tyre squeal while any wheel
// lays a skid mark, and a thud when a wheel's load drops suddenly (the bump values of
// skidMarks). Quiet while the vehicle is not driven.
//
// The clips are our own, built with the synthesis toolkit: RegisterVehicleSounds() makes
// them answer to "synth/bus_engine", "synth/jeep_engine", "synth/tyre_squeal",
// "synth/bump", "synth/crash_medium_1", "synth/crash_medium_2", "synth/crash_heavy_1" and
// "synth/crash_heavy_2".

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace audio {
class AudioSource;
}
class car;
class skidMarks;

class VehicleSounds : public engine::Component {
public:
    engine::Ref<car> car1;
    engine::Ref<audio::AudioSource> engineSound; // looping
    engine::Ref<audio::AudioSource> tyreSound;   // looping, heard while a wheel slides
    engine::Ref<audio::AudioSource> bumpSound;   // one-shots
    std::vector<engine::Ref<skidMarks>> wheels;
    float idlePitch = 0.6f;      // engine pitch at standstill
    float pitchPerRpm = 0.0016f; // engine pitch added per rpm of the driven wheels
    float maxPitch = 2.2f;
    float engineVolume = 0.55f;
    float tyreVolume = 0.5f;

    void on_frame() override;
    float engine_pitch() const { return pitch_; }
    bool squealing() const { return squeal_; }

private:
    float pitch_ = 0.0f;
    bool squeal_ = false;
};

void RegisterVehicleSounds();
