/*
 * Turns WAV bytes into 16-bit clips and clips back into WAV bytes. Both loaders go through
 * load_logged, which reads the file whole, hands it to decode_wav and logs the reason when no clip
 * comes back; decode_wav itself logs nothing. Decoding first walks the chunks, noting the format
 * and where the samples lie, then checks the format, and only after that converts. Writing goes
 * through encode_wav, which builds the whole file in memory behind a 44-byte header.
 */
#include "platform/audio/wav_file.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <fstream>
#include <utility>

#include "platform/engine/log.h"

namespace audio {
namespace {

// Each byte is widened before its shift, so a top byte of 0x80 or more is not shifted into a
// signed int's sign bit.
std::uint32_t read_u32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t read_u16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
void put_u32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put_u16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void put_tag(std::vector<std::uint8_t>& out, const char* tag) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(tag[i]));
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// A code of 0 stands for no format chunk seen yet; decode_wav tests for it after the walk.
struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int sample_rate = 0;
    int bits = 0;
};

// One sample at `p` as 16-bit.
std::int16_t sample_at(const std::uint8_t* p, const Format& f) {
    // Clamping comes first so that the scaled value fits 16 bits. Both ends scale by 32767: 1.0
    // gives 32767, -1.0 gives -32767 and 0.5 rounds to 16384.
    if (f.code == kFormatFloat) {
        float v;
        std::memcpy(&v, p, 4);
        if (!(v >= -1.0f)) v = -1.0f; // also catches NaN
        if (v > 1.0f) v = 1.0f;
        return static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    switch (f.bits) {
    // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
    // 32512.
    case 8: return static_cast<std::int16_t>((int(p[0]) - 128) << 8);
    case 16: return static_cast<std::int16_t>(read_u16(p));
    // The low byte comes first, so skipping it keeps the top 16 bits: wider samples are truncated,
    // not rounded.
    case 24: return static_cast<std::int16_t>(read_u16(p + 1));
    default: return static_cast<std::int16_t>(read_u16(p + 2)); // 32-bit
    }
}

} // namespace

ClipHandle decode_wav(const std::vector<std::uint8_t>& bytes, std::string name,
                      std::string& error) {
    const std::uint8_t* data = bytes.data();
    const std::size_t size = bytes.size();
    // The size test must come first: it keeps both compares inside the buffer, and an empty
    // vector's data() may be null.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return nullptr;
    }
    Format format;
    const std::uint8_t* samples = nullptr;
    std::size_t sample_bytes = 0;
    std::size_t at = 12;
    while (at + 8 <= size) {
        const std::uint8_t* chunk = data + at;
        std::size_t length = read_u32(chunk + 4);
        std::size_t body = at + 8;
        std::size_t available = size - body;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (length < 16 || available < 16) {
                error = "format chunk too short";
                return nullptr;
            }
            const std::uint8_t* f = data + body;
            format.code = read_u16(f);
            format.channels = read_u16(f + 2);
            format.sample_rate = static_cast<int>(read_u32(f + 4));
            format.bits = read_u16(f + 14);
            // An extensible header holds the real encoding further in. One too short for that
            // keeps its code and is refused below as unsupported.
            if (format.code == kFormatExtensible && length >= 40 && available >= 40)
                format.code = read_u16(f + 24); // the sub-format's first two bytes
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = data + body;
            // Writers that stream often leave the length unpatched: take what is there.
            sample_bytes = length <= available ? length : available;
            // The walk ends at the first data chunk, so a format chunk has to come before it to
            // count.
            break;
        }
        if (length > available) break;
        at = body + length + (length & 1); // chunks are padded to even sizes
    }
    if (format.code == 0) {
        error = "no format chunk";
        return nullptr;
    }
    if (format.code != kFormatPcm && format.code != kFormatFloat) {
        error = "unsupported encoding " + std::to_string(format.code) + " (PCM or float only)";
        return nullptr;
    }
    bool bits_ok = format.code == kFormatFloat
                       ? format.bits == 32
                       : (format.bits == 8 || format.bits == 16 || format.bits == 24 ||
                          format.bits == 32);
    if (!bits_ok) {
        error = "unsupported sample size " + std::to_string(format.bits) + " bits";
        return nullptr;
    }
    if (format.channels != 1 && format.channels != 2) {
        error = "unsupported channel count " + std::to_string(format.channels);
        return nullptr;
    }
    // A stored rate of 2^31 or more turned negative in the cast to int, so the lower bound refuses
    // it as well.
    if (format.sample_rate <= 0 || format.sample_rate > 384000) {
        error = "bad sample rate " + std::to_string(format.sample_rate);
        return nullptr;
    }
    if (!samples) {
        error = "no data chunk";
        return nullptr;
    }
    const std::size_t step = static_cast<std::size_t>(format.bits / 8);
    const std::size_t frame_bytes = step * static_cast<std::size_t>(format.channels);
    // Whole frames only: 10 bytes of 16-bit stereo hold two 4-byte frames, so four samples, and
    // the last 2 bytes are dropped. The checks above keep frame_bytes from being zero.
    const std::size_t count = sample_bytes / frame_bytes * static_cast<std::size_t>(format.channels);
    std::vector<std::int16_t> pcm(count);
    // A data chunk shorter than one frame leaves nothing to copy: an empty vector's data()
    // may be null, which memcpy must not be given even for no bytes.
    if (count > 0 && format.code == kFormatPcm && format.bits == 16 && std::endian::native == std::endian::little)
        std::memcpy(pcm.data(), samples, count * sizeof(std::int16_t)); // already our layout
    else
        for (std::size_t i = 0; i < count; ++i) pcm[i] = sample_at(samples + i * step, format);
    return std::make_shared<const AudioClip>(std::move(name), std::move(pcm), format.sample_rate,
                                             format.channels);
}

namespace {

// The clip is named `name`, which is also what a failure message shows.
ClipHandle load_logged(const std::filesystem::path& path, const std::string& name) {
    // Ten minutes of CD-quality stereo; a larger sound is not one of ours.
    constexpr std::uintmax_t kMaxWavBytes = std::uintmax_t{100} << 20;
    std::ifstream in(path, std::ios::binary);
    std::string error;
    ClipHandle clip;
    // file_size reports failure as the largest value, so the test below looks at size_error after
    // the compare has filled it in; a size that cannot be told is left for the read to settle.
    std::error_code size_error;
    if (!in) {
        error = "cannot open the file";
    } else if (std::filesystem::file_size(path, size_error) > kMaxWavBytes && !size_error) {
        error = "larger than " + std::to_string(kMaxWavBytes >> 20) + " MB";
    } else {
        // One read of the whole file (the music is megabytes: byte by byte costs more
        // than the rest of a menu's start-up).
        in.seekg(0, std::ios::end);
        // tellg gives -1 on failure, which leaves the buffer empty and the stream failed, so a
        // read error is reported. A file that is really empty goes on to decode_wav and is refused
        // there.
        const std::streamoff size = in.tellg();
        in.seekg(0, std::ios::beg);
        std::vector<std::uint8_t> bytes(size > 0 ? static_cast<std::size_t>(size) : 0);
        if (!bytes.empty()) in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!in) error = "cannot read the file";
        else clip = decode_wav(bytes, name, error);
    }
    if (!clip) engine::log_error("audio: cannot load \"" + name + "\": " + error);
    return clip;
}

} // namespace

ClipHandle load_wav_file(const std::filesystem::path& path) {
    return load_logged(path, path.generic_string());
}

ClipHandle load_wav_clip(const engine::AssetPath& asset) {
    return load_logged(engine::resolve_asset(asset.path), asset.path);
}

std::vector<std::uint8_t> encode_wav(const AudioClip& clip) {
    const auto data_bytes = static_cast<std::uint32_t>(clip.samples().size() * 2);
    const auto channels = static_cast<std::uint16_t>(clip.channels());
    const auto rate = static_cast<std::uint32_t>(clip.sample_rate());
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_bytes);
    put_tag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 4 bytes of WAVE, 24 of format chunk and
    // 8 of data header make 36.
    put_u32(out, 36 + data_bytes);
    put_tag(out, "WAVE");
    put_tag(out, "fmt ");
    put_u32(out, 16);
    put_u16(out, kFormatPcm);
    put_u16(out, channels);
    put_u32(out, rate);
    // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
    put_u32(out, rate * channels * 2);
    put_u16(out, static_cast<std::uint16_t>(channels * 2));
    put_u16(out, 16);
    put_tag(out, "data");
    put_u32(out, data_bytes);
    for (std::int16_t s : clip.samples()) put_u16(out, static_cast<std::uint16_t>(s));
    return out;
}

bool write_wav_file(const std::filesystem::path& path, const AudioClip& clip) {
    std::vector<std::uint8_t> bytes = encode_wav(clip);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        engine::log_error("audio: cannot write \"" + path.generic_string() + "\"");
        return false;
    }
    return true;
}

} // namespace audio
