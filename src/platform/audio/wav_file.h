#pragma once
// WAV files: reading PCM (8, 16, 24 or 32-bit integer, 32-bit float; mono or stereo) into
// clips, and writing clips back as 16-bit PCM. A file that cannot be read is logged with
// its reason and yields no clip; nothing here throws.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset_path.h"

namespace audio {

// Decodes a whole WAV file held in memory. `error` receives the reason on failure.
ClipHandle decode_wav(const std::vector<std::uint8_t>& bytes, std::string name,
                      std::string& error);

// Reads a WAV file; logs `audio: cannot load "PATH": REASON` and returns nullptr on failure.
ClipHandle load_wav_file(const std::filesystem::path& path);
// The same for a file under the asset root (the clip is named by its asset path).
ClipHandle load_wav_clip(const engine::AssetPath& asset);

std::vector<std::uint8_t> encode_wav(const AudioClip& clip);
// Returns false (and logs) when the file cannot be written.
bool write_wav_file(const std::filesystem::path& path, const AudioClip& clip);

} // namespace audio
