// WAV files in and out: the encodings we read, and broken files that are logged, not fatal.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/clip_library.h"
#include "platform/audio/wav_file.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Shifts the value out lowest byte first, the order RIFF uses for its numbers, so the bytes are
// the same on any host: 16 becomes 10 00 00 00 in hex.
void put32(Bytes& b, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void put16(Bytes& b, std::uint16_t v) {
    b.push_back(static_cast<std::uint8_t>(v));
    b.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Copies exactly four characters and no terminator, so t must hold at least four; a shorter chunk
// name carries its own space, as "fmt " does.
void tag(Bytes& b, const char* t) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(t[i]));
}

// A WAV file with a format chunk and `payload` as its data; data_length overrides the
// length written in the data chunk (a file cut short).
Bytes wav(std::uint16_t code, int channels, int rate, int bits, const Bytes& payload,
          std::uint32_t data_length = 0xFFFFFFFF) {
    Bytes b;
    tag(b, "RIFF");
    put32(b, static_cast<std::uint32_t>(36 + payload.size()));
    tag(b, "WAVE");
    tag(b, "LIST"); // a chunk we skip, odd-sized to check padding
    put32(b, 3);
    // The zero is the pad byte: RIFF chunks start at even offsets, and the length of 3 written
    // above does not count it. A reader that stepped on by 3 alone would look for the next chunk
    // one byte early.
    b.insert(b.end(), {'a', 'b', 'c', 0});
    tag(b, "fmt ");
    put32(b, 16);
    put16(b, code);
    put16(b, static_cast<std::uint16_t>(channels));
    put32(b, static_cast<std::uint32_t>(rate));
    // Bytes per second, then bytes per frame: 16-bit stereo at 8000 Hz gives 32000 and 4.
    // Multiplying before dividing by 8 matters for sizes that are not whole bytes, such as 12
    // bits.
    put32(b, static_cast<std::uint32_t>(rate * channels * bits / 8));
    put16(b, static_cast<std::uint16_t>(channels * bits / 8));
    put16(b, static_cast<std::uint16_t>(bits));
    tag(b, "data");
    // The default 0xFFFFFFFF stands for the payload's real size, so a case cannot ask for that
    // very length.
    put32(b, data_length == 0xFFFFFFFF ? static_cast<std::uint32_t>(payload.size()) : data_length);
    b.insert(b.end(), payload.begin(), payload.end());
    return b;
}

Bytes floats(std::initializer_list<float> values) {
    Bytes b;
    for (float f : values) {
        // Copying the bits keeps the float's exact pattern without an aliasing cast: 1.0f is
        // 0x3F800000 and lands in the file as 00 00 80 3F.
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        put32(b, u);
    }
    return b;
}

TEST(WavFile, ReadsEachEncodingAsSixteenBit) {
    struct Case {
        const char* label;
        Bytes file;
        int channels;
        std::vector<std::int16_t> expected;
    };
    // 8-bit samples are unsigned around 0x80, so 0xFF becomes 127 * 256 and 0x00 becomes -128 *
    // 256. 24-bit ones lose their lowest byte: 0x123400 gives 0x1234. Floats scale by 32767 and
    // are clamped, which is why 2.0 reads as 1.0 does. A data length of 1000 over 2 bytes yields
    // the one sample present, and half a sample yields an empty clip, not a null one.
    const Case cases[] = {
        {"8-bit mono", wav(1, 1, 8000, 8, {0x80, 0xFF, 0x00}), 1, {0, 127 << 8, -32768}},
        {"16-bit stereo", wav(1, 2, 8000, 16, {0x01, 0x00, 0xFF, 0xFF}), 2, {1, -1}},
        {"24-bit mono", wav(1, 1, 8000, 24, {0x00, 0x34, 0x12}), 1, {0x1234}},
        {"float mono", wav(3, 1, 8000, 32, floats({1.0f, -1.0f, 2.0f})), 1, {32767, -32767, 32767}},
        {"cut short", wav(1, 1, 8000, 16, {0x02, 0x00}, 1000), 1, {2}},
        {"less than a frame", wav(1, 1, 8000, 16, {0x02}), 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        std::string error;
        audio::ClipHandle clip = audio::decode_wav(c.file, "x", error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->sample_rate(), 8000);
        EXPECT_EQ(clip->samples(), c.expected);
    }
}

TEST(WavFile, BrokenFilesGiveTheirReason) {
    Bytes no_fmt;
    tag(no_fmt, "RIFF");
    put32(no_fmt, 4);
    tag(no_fmt, "WAVE");
    Bytes no_data = wav(1, 1, 8000, 16, {});
    // With an empty payload the last 8 bytes are just the data tag and its length, so the file now
    // ends cleanly after its format chunk.
    no_data.resize(no_data.size() - 8); // drop the data chunk header
    // The texts are compared whole, so rewording a message in the decoder fails here. The file
    // with encoding 2 also has 4-bit samples, which pins the order of the checks: the encoding is
    // reported before the sample size.
    const std::pair<Bytes, std::string> cases[] = {
        {{}, "not a RIFF/WAVE file"},
        {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF/WAVE file"},
        {no_fmt, "no format chunk"},
        {no_data, "no data chunk"},
        {wav(2, 1, 8000, 4, {1, 2}), "unsupported encoding 2 (PCM or float only)"},
        {wav(1, 1, 8000, 12, {1, 2}), "unsupported sample size 12 bits"},
        {wav(1, 6, 8000, 16, {1, 2}), "unsupported channel count 6"},
        {wav(1, 1, 0, 16, {1, 2}), "bad sample rate 0"},
    };
    for (const auto& [file, reason] : cases) {
        SCOPED_TRACE(reason);
        std::string error;
        EXPECT_EQ(audio::decode_wav(file, "x", error), nullptr);
        EXPECT_EQ(error, reason);
    }
}

TEST(WavFile, WrittenClipReadsBackAndBrokenFileIsLogged) {
    testsupport::TempDir dir;
    // Four interleaved samples in two channels make two frames, hence the length of 2 / 11025 s
    // below. The clip holds 16-bit samples already, so the file can give them back exactly.
    auto clip = audio::make_clip("tone", {0.0f, 0.5f, -0.5f, 1.0f}, 11025, 2);
    ASSERT_TRUE(audio::write_wav_file(dir.path() / "tone.wav", *clip));
    audio::ClipHandle back = audio::load_wav_file(dir.path() / "tone.wav");
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->samples(), clip->samples());
    EXPECT_EQ(back->channels(), 2);
    EXPECT_EQ(back->sample_rate(), 11025);
    EXPECT_NEAR(back->length(), 2.0 / 11025.0, 1e-9);

    // The four letters after the "fmt " tag are taken as the chunk's length, leaving only "ense"
    // where at least 16 bytes of format belong. The temporary stream closes at the end of this
    // statement, so the file is complete before it is loaded.
    std::ofstream(dir.path() / "broken.wav") << "RIFF....WAVEfmt nonsense";
    engine::LogCapture log;
    EXPECT_EQ(audio::load_wav_file(dir.path() / "broken.wav"), nullptr);
    EXPECT_EQ(audio::load_wav_file(dir.path() / "missing.wav"), nullptr);
    EXPECT_EQ(log.count(engine::LogLevel::Error,
                        "audio: cannot load \"" + (dir.path() / "missing.wav").generic_string() +
                            "\": cannot open the file"),
              1);
    EXPECT_EQ(log.count_containing("broken.wav\": format chunk too short"), 1);
}

TEST(WavFile, LibraryLoadsAssetsOnceAndPrefersRegisteredClips) {
    testsupport::TempDir dir;
    // The asset root is shared by the whole process, so it is kept here and put back at the end
    // for the tests that follow.
    std::filesystem::path old_root = engine::asset_root();
    engine::set_asset_root(dir.path());
    std::filesystem::create_directories(dir.path() / "sounds");
    ASSERT_TRUE(audio::write_wav_file(dir.path() / "sounds/click.wav",
                                      *audio::make_clip("c", {0.25f}, 8000)));
    engine::LogCapture log;
    audio::ClipHandle a = audio::find_clip("sounds/click.wav");
    ASSERT_NE(a, nullptr);
    // The name is the path asked for, not the "c" the clip was made with.
    EXPECT_EQ(a->name(), "sounds/click.wav");
    EXPECT_EQ(audio::find_clip("sounds/click.wav"), a);
    EXPECT_EQ(audio::find_clip("sounds/none.wav"), nullptr);
    EXPECT_EQ(audio::find_clip("sounds/none.wav"), nullptr);
    EXPECT_EQ(log.count_containing("sounds/none.wav"), 1); // logged once, not per play
    auto synthesised = audio::make_clip("mine", {0.1f}, 8000);
    // This path already has a loaded clip in the library; registering must win over that one too,
    // not only over the file.
    audio::register_clip("sounds/click.wav", synthesised);
    EXPECT_EQ(audio::find_clip("sounds/click.wav"), synthesised);
    EXPECT_EQ(audio::find_clip(""), nullptr);
    audio::clear_clip_library();
    engine::set_asset_root(old_root);
}

// A maker builds its clip when the path is first asked for, once; a clip registered over
// the path afterwards replaces it, and the maker never runs.
TEST(ClipLibrary, AMakerBuildsOnFirstUseOnceAndARegisteredClipReplacesIt) {
    int built = 0;
    auto clip = audio::make_clip("made", {0.1f}, 8000);
    audio::register_clip_maker("synth/test_made", [&] {
        ++built;
        return clip;
    });
    // Shares the counter with the first maker, so a count still at 1 at the end shows that this
    // one did not run.
    audio::register_clip_maker("synth/test_replaced", [&] {
        ++built;
        return clip;
    });
    EXPECT_EQ(built, 0);
    EXPECT_EQ(audio::find_clip("synth/test_made"), clip);
    EXPECT_EQ(audio::find_clip("synth/test_made"), clip);
    EXPECT_EQ(built, 1);
    auto other = audio::make_clip("other", {0.2f}, 8000);
    audio::register_clip("synth/test_replaced", other);
    EXPECT_EQ(audio::find_clip("synth/test_replaced"), other);
    EXPECT_EQ(built, 1);
    // Both makers refer to locals of this test, so the library is emptied before those go out of
    // scope.
    audio::clear_clip_library();
}

} // namespace
