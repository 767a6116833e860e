/*
 * Builds sound clips, fills pending ones and gives back their device copy when they die. A pending
 * clip reads as empty until arrive() has copied the sound in and set ready_, the flag the
 * accessors test before touching the storage.
 */
#include "platform/audio/audio_clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/audio_system.h"

namespace audio {

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int sample_rate,
                     int channels)
    : name_(std::move(name)), samples_(std::move(samples)),
      sample_rate_(sample_rate > 0 ? sample_rate : 44100), channels_(channels == 2 ? 2 : 1) {
    // A stereo clip with an odd sample count would read past its end on the device.
    if (channels_ == 2 && samples_.size() % 2 != 0) samples_.push_back(0);
}

AudioClip::AudioClip(std::string name)
    : name_(std::move(name)), sample_rate_(kPendingRate), channels_(1), ready_(false) {}

// The sound is written first and ready_ stored last with release order, which pairs with the
// acquire load in ready(), so a reader that sees true also sees the samples, rate and channels.
void AudioClip::arrive(const AudioClip* made) {
    if (ready()) return;
    if (made && made->ready()) {
        samples_ = made->samples_;
        sample_rate_ = made->sample_rate_;
        channels_ = made->channels_;
    }
    ready_.store(true, std::memory_order_release);
}

const std::vector<std::int16_t>& AudioClip::samples() const {
    static const std::vector<std::int16_t> kNone;
    return ready() ? samples_ : kNone;
}

AudioClip::~AudioClip() {
    if (device_buffer_ != 0) AudioSystem::release_clip_buffer(*this);
}

double AudioClip::length() const {
    return static_cast<double>(frames()) / static_cast<double>(sample_rate());
}

ClipHandle make_clip(std::string name, const std::vector<float>& samples, int sample_rate,
                     int channels) {
    std::vector<std::int16_t> pcm(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps 1.0 inside 16 bits, where 32768 would overflow: 0.5 gives
        // 16383.5, rounded to 16384.
        pcm[i] = static_cast<std::int16_t>(std::lround(s * 32767.0f));
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), sample_rate,
                                             channels);
}

} // namespace audio
