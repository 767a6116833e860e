// Baked clips: read from the baked-clip folder or made on the clip library's worker, handed
// out pending at once; a source playing one waits silently and starts from the beginning
// when it arrives. Freed device sources keep their buffers, and a clip going away takes its
// buffer off them first.

#include <AL/al.h>

#include <fstream>
#include <future>

#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/wav_file.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

using audiotest::AudioWorld;
using audiotest::clip_of;

// What the folder holds for "synth/test_baked" decides where the clip comes from; a file
// that cannot be read is logged and the maker makes the clip instead.
TEST(BakedClip, ComesFromItsFileElseFromItsMaker) {
    enum class File { Good, Missing, Broken };
    struct Case {
        File file;
        double seconds; // 0.5: the file's clip; 0.2: the maker's
        int made;
        int logged;
    };
    const Case cases[] = {{File::Good, 0.5, 0, 0}, {File::Missing, 0.2, 1, 0}, {File::Broken, 0.2, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.file));
        testsupport::TempDir dir;
        const auto file = dir.path() / audio::baked_clip_file_name("synth/test_baked");
        EXPECT_EQ(file.filename().string(), "synth_test_baked.wav");
        if (c.file == File::Good) {
            ASSERT_TRUE(audio::write_wav_file(file, *clip_of(0.5)));
        }
        if (c.file == File::Broken) std::ofstream(file) << "RIFF....WAVE";
        audio::set_baked_clip_dir(dir.path());
        int made = 0;
        audio::register_baked_clip("synth/test_baked", [&] {
            ++made;
            return clip_of(0.2);
        });
        engine::LogCapture log;
        audio::ClipHandle clip = audio::find_ready_clip("synth/test_baked");
        ASSERT_TRUE(clip);
        EXPECT_TRUE(clip->ready());
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3);
        EXPECT_EQ(audio::find_clip("synth/test_baked"), clip); // made once, then kept
        EXPECT_EQ(made, c.made);
        EXPECT_EQ(log.count_containing("synth_test_baked.wav"), c.logged);
        audio::clear_clip_library();
        audio::set_baked_clip_dir({});
    }
}

// The scene asks while the clip is still being made: it gets the clip at once and its
// source plays silently at time 0 until the sound arrives, then runs from the beginning.
TEST(BakedClip, ASourceWaitsSilentlyForAPendingClipAndStartsWhenItArrives) {
    AudioWorld w;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    audio::register_baked_clip("synth/test_slow", [released] {
        released.wait();
        return clip_of(1.0);
    });
    audio::ClipHandle clip = audio::find_clip("synth/test_slow");
    ASSERT_TRUE(clip);
    EXPECT_FALSE(clip->ready());
    EXPECT_EQ(clip->length(), 0.0);
    EXPECT_TRUE(clip->samples().empty());
    auto& s = w.source(clip);
    s.play();
    w.frames(3);
    EXPECT_TRUE(s.is_playing());
    EXPECT_FALSE(s.audible());
    EXPECT_DOUBLE_EQ(s.time(), 0.0);

    release.set_value();
    audio::wait_for_pending_clips();
    EXPECT_TRUE(clip->ready());
    EXPECT_NEAR(clip->length(), 1.0, 1e-3);
    w.frames(1); // arrived: heard from the beginning, its time running from the next frame
    EXPECT_EQ(s.audible(), w.system->has_device());
    EXPECT_DOUBLE_EQ(s.time(), 0.0);
    w.frames(2);
    EXPECT_NEAR(s.time(), 0.2, 1e-5);
    audio::clear_clip_library();
}

// A stopped source keeps its clip's buffer (binding one allocates inside OpenAL); when the
// clip goes, its buffer must come off that source, or the device could not free it.
TEST(BakedClip, AClipGoingAwayTakesItsBufferOffTheSourcesThatKeptIt) {
    AudioWorld w;
    if (!w.system->has_device()) GTEST_SKIP() << "no sound device";
    audio::ClipHandle clip = clip_of(0.3);
    auto& s = w.source(clip);
    s.play();
    w.frames(1);
    const unsigned buffer = clip->device_buffer();
    ASSERT_NE(buffer, 0u);
    s.stop();
    w.frames(1);
    EXPECT_TRUE(alIsBuffer(buffer)); // kept while the clip lives
    // Another clip on the same source: the first one goes as it is replaced.
    s.clip = clip_of(0.3);
    clip.reset();
    s.play();
    EXPECT_FALSE(alIsBuffer(buffer));
    EXPECT_EQ(alGetError(), AL_NO_ERROR);
    w.frames(1);
    EXPECT_TRUE(s.audible());
    EXPECT_NE(s.clip->device_buffer(), 0u);
}

} // namespace
