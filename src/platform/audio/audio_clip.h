#pragma once
// A sound held in memory: 16-bit PCM, mono or stereo, at its own sample rate. Clips come
// from WAV files (load_wav_clip) or from the synthesis toolkit (synth.h), and are shared
// between the sources that play them (ClipHandle).
//
// The audio system uploads a clip to the output device the first time it is played and
// frees the copy when the clip goes away; a clip itself never touches the device.
//
// A clip can also be handed out before its sound exists (a pending clip, see
// clip_library.h): it reads as empty until the clip library's worker fills it in once,
// and sources playing it wait silently until then (ready()).

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace audio {

class AudioClip {
public:
    // `samples` interleaved when stereo; `channels` is 1 or 2 (anything else reads as 1).
    AudioClip(std::string name, std::vector<std::int16_t> samples, int sample_rate, int channels);
    // A pending clip: empty and not ready() until arrive() fills it in.
    explicit AudioClip(std::string name);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    const std::string& name() const { return name_; }
    // A pending clip reads as an empty mono clip: its storage belongs to the thread that
    // fills it until ready() says otherwise.
    const std::vector<std::int16_t>& samples() const;
    int sample_rate() const { return ready() ? sample_rate_ : kPendingRate; } // Hz
    int channels() const { return ready() ? channels_ : 1; }
    int frames() const { return static_cast<int>(samples().size()) / channels(); }
    double length() const; // seconds

    // The sound is there (always, except for a pending clip that has not arrived yet).
    bool ready() const { return ready_.load(std::memory_order_acquire); }
    // Fills a pending clip with `made`'s sound (nothing: it stays silent, length 0) and
    // makes it ready. Once, from any thread; the clip's readers see it whole or not at all.
    void arrive(const AudioClip* made);

    // The device's copy (0: not uploaded). Only the audio system reads or writes it.
    unsigned device_buffer() const { return device_buffer_; }
    void set_device_buffer(unsigned buffer) const { device_buffer_ = buffer; }

private:
    std::string name_;
    std::vector<std::int16_t> samples_;
    int sample_rate_;
    int channels_;
    mutable unsigned device_buffer_ = 0;
    std::atomic<bool> ready_{true};
    static constexpr int kPendingRate = 44100;
};

using ClipHandle = std::shared_ptr<const AudioClip>;

// Builds a clip from samples in -1..1 (clamped), mono or interleaved stereo.
ClipHandle make_clip(std::string name, const std::vector<float>& samples, int sample_rate,
                     int channels = 1);

} // namespace audio
