// The WAV reader: the bytes of a sound asset decoded into a clip.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/wav_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    std::string error;
    audio::ClipHandle clip = audio::decode_wav(bytes, "fuzz.wav", error);
    if (clip && (clip->channels() < 1 || clip->sample_rate() <= 0)) __builtin_trap();
    return 0;
}
