// What reaches the speakers, heard through OpenAL Soft's wave back end, which writes the
// mixed output to a file. The back end is chosen when OpenAL starts in a process, so each
// case runs in a child process (this executable again, running the DISABLED_ case below).

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "audio/audio_fixture.h"
#include "platform/audio/mixer_asset.h"
#include "platform/audio/synth.h"
#include "platform/audio/wav_file.h"
#include "platform/engine/asset_path.h"
#include "support/temp_dir.h"

extern char** environ;

namespace {

constexpr const char* kModeVariable = "IRONCONVOY_WAVE_CHILD";
constexpr const char* kFileVariable = "IRONCONVOY_WAVE_FILE";

// Runs the child case with the wave back end writing to `output`; its exit status.
int run_child(const std::string& mode, const testsupport::TempDir& dir,
              const std::filesystem::path& output) {
    const std::filesystem::path conf = dir.path() / "alsoft.conf";
    std::ofstream(conf) << "[general]\nfrequency = 8000\nchannels = mono\nsample-type = int16\n"
                           "dither = false\n"
                           "period_size = 256\nperiods = 2\n[wave]\nfile = "
                        << output.string() << "\n";
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (entry.rfind("ALSOFT_", 0) == 0 || entry.rfind("IRONCONVOY_WAVE_", 0) == 0) continue;
        env.push_back(entry);
    }
    env.push_back("ALSOFT_DRIVERS=wave");
    env.push_back("ALSOFT_CONF=" + conf.string());
    env.push_back(std::string(kModeVariable) + "=" + mode);
    env.push_back(std::string(kFileVariable) + "=" + output.string());
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = "/proc/self/exe", filter = "--gtest_filter=DISABLED_WaveChild.Run",
                disabled = "--gtest_also_run_disabled_tests";
    char* argv[] = {self.data(), filter.data(), disabled.data(), nullptr};

    pid_t pid = fork();
    if (pid == 0) {
        execve(argv[0], argv, envp.data());
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Loudest sample of the file the wave back end wrote, and how many it wrote.
struct Heard {
    int loudest = 0;
    int samples = 0;
};

Heard hear(const std::filesystem::path& output) {
    std::ifstream in(output, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    std::string error;
    audio::ClipHandle clip = audio::decode_wav(bytes, "output", error);
    Heard heard;
    if (!clip) {
        ADD_FAILURE() << "the wave back end wrote no readable file: " << error;
        return heard;
    }
    heard.samples = static_cast<int>(clip->samples().size());
    for (std::int16_t s : clip->samples()) heard.loudest = std::max(heard.loudest, std::abs(int(s)));
    return heard;
}

struct Case {
    const char* mode;
    bool audible;
};

// Names the case in test listings (not its bytes).
void PrintTo(const Case& c, std::ostream* os) { *os << c.mode; }

class WaveOutput : public testing::TestWithParam<Case> {};

TEST_P(WaveOutput, HearsWhatShouldBeHeard) {
    testsupport::TempDir dir;
    const auto output = dir.path() / "out.wav";
    ASSERT_EQ(run_child(GetParam().mode, dir, output), 0);
    Heard heard = hear(output);
    EXPECT_GT(heard.samples, 0); // the device ran
    if (GetParam().audible) EXPECT_GT(heard.loudest, 4000);
    else EXPECT_EQ(heard.loudest, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, WaveOutput,
                         testing::Values(Case{"played", true}, Case{"paused", false},
                                         Case{"listener_volume_0", false},
                                         Case{"beyond_max_distance", false},
                                         Case{"group_muted", false},
                                         Case{"effects_volume_0", false}),
                         [](const auto& test) { return std::string(test.param.mode); });

// Bytes of output the wave back end has put in its file so far (it writes as it mixes).
std::uintmax_t written(const char* path) {
    std::error_code error;
    std::uintmax_t size = std::filesystem::file_size(path, error);
    return error ? 0 : size;
}

// The child: plays a looping tone, set up as its mode says, while the wave back end
// writes what it hears. It runs frames until the file holds a stretch of output mixed
// after play() (the back end mixes at most a few periods ahead), whatever the machine's
// speed: the event is the output reaching the file, not a time.
TEST(DISABLED_WaveChild, Run) {
    const char* env_mode = std::getenv(kModeVariable);
    if (!env_mode) GTEST_SKIP() << "run by the WaveOutput cases";
    const std::string mode = env_mode;
    audiotest::AudioWorld w;
    ASSERT_TRUE(w.system->has_device());
    w.world.object("camera").add_component<audio::AudioListener>();
    auto tone = audio::synth::tone(440.0f, 0.5f, audio::synth::Wave::Sine, 0.8f, 8000);
    auto& s = w.source(audio::synth::to_clip(tone, "tone"));
    s.loop = true;
    if (mode == "paused") audio::set_listener_paused(true);
    if (mode == "listener_volume_0") audio::set_listener_volume(0.0f);
    if (mode == "beyond_max_distance") {
        s.spatial_blend = 1.0f;
        s.rolloff = audio::Rolloff::Linear;
        s.max_distance = 10.0f;
        s.transform().set_position({0.0f, 0.0f, 12.0f});
    }
    if (mode == "group_muted") {
        auto* mixer = w.world.object("mixer").add_component<audio::Mixer>();
        mixer->add_group("SFX").mute = true;
        ASSERT_TRUE(s.set_output(mixer, "SFX"));
    }
    if (mode == "effects_volume_0") {
        // The player's effects volume at 0 on the game's mixer asset: a source that names
        // no group of its own goes through its SFX.
        engine::set_asset_root(IRONCONVOY_TEST_ASSET_DIR);
        audio::set_default_mixer("mixers/game.json");
        ASSERT_TRUE(audio::set_exposed_volume("SFX", 0.0f));
    }
    const char* file = std::getenv(kFileVariable);
    ASSERT_TRUE(file);
    s.play();
    w.frames(2);
    // 16-bit mono at 8000 Hz. What the file shows lags what was mixed by the writer's
    // buffer (4 KiB) and mixing runs two periods (1 KiB) ahead of play(); 12000 bytes more
    // leave over 3000 samples of output that the tone is in when it is heard.
    const std::uintmax_t enough = written(file) + 12000;
    // The bound only ends a run whose back end has stalled; no case comes near it.
    for (int polls = 0; written(file) < enough; ++polls) {
        ASSERT_LT(polls, 60000) << "the wave back end stopped writing";
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        w.frames(1);
    }
    EXPECT_TRUE(s.is_playing());
}

} // namespace
