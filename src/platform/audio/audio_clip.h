#pragma once
// A sound held in memory: 16-bit PCM, mono or stereo, at its own sample rate. Clips come
// from WAV files (load_wav_clip) or from the synthesis toolkit (synth.h), and are shared
// between the sources that play them (ClipHandle).
//
// The audio system uploads a clip to the output device the first time it is played and
// frees the copy when the clip goes away; a clip itself never touches the device.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioClip {
public:
    // `samples` interleaved when stereo; `channels` is 1 or 2 (anything else reads as 1).
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sample_rate, int channels);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    const std::vector<std::int16_t>& samples() const { return samples_; }
    int sample_rate() const { return sample_rate_; } // Hz
    int channels() const { return channels_; }
    int frames() const { return static_cast<int>(samples_.size()) / channels_; }
    double length() const; // seconds

    // The device's copy (0: not uploaded). Only the audio system reads or writes it.
    unsigned device_buffer() const { return device_buffer_; }
    void set_device_buffer(unsigned buffer) const { device_buffer_ = buffer; }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sample_rate_;
    int channels_;
    mutable unsigned device_buffer_ = 0;
};

using ClipHandle = std::shared_ptr<const AudioClip>;

// Builds a clip from samples in -1..1 (clamped), mono or interleaved stereo.
ClipHandle make_clip(std::string name, const std::vector<float>& samples, int sample_rate,
                     int channels = 1);

} // namespace audio
