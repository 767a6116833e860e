// Kills a player session with SIGKILL at random moments while it saves won levels, buys
// guns, earns coins, switches the sound and re-bakes navigation, then starts again and
// checks that what it finds is the last acknowledged state or the one being written, never
// a reset or a mix of two, and that the killed session's log kept every completed step.

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "play_state.h"
#include "platform/device/application.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

using durability::PlayState;
using durability::Session;

// IRONCONVOY_CRASH_TRIALS raises the count for a longer run (scripts/crash).
int Trials() {
    const char* env = std::getenv("IRONCONVOY_CRASH_TRIALS");
    return env && std::atoi(env) > 0 ? std::atoi(env) : 1000;
}

struct Message {
    bool done;       // false: the step is about to start; true: it has returned
    PlayState state; // the state it leads to
};

[[noreturn]] void PlayUntilKilled(const std::filesystem::path& data, std::uint32_t seed, bool buys, int fd) {
    Session session(data, seed, buys);
    for (;;) {
        Message intent{false, session.Next()};
        if (::write(fd, &intent, sizeof intent) != static_cast<ssize_t>(sizeof intent)) ::_exit(3);
        session.Step();
        Message done{true, session.state()};
        if (::write(fd, &done, sizeof done) != static_cast<ssize_t>(sizeof done)) ::_exit(3);
    }
}

bool ReadMessage(int fd, Message& message) {
    char* out = reinterpret_cast<char*>(&message);
    std::size_t got = 0;
    while (got < sizeof message) {
        ssize_t n = ::read(fd, out + got, sizeof message - got);
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void KillSessions(bool buys) {
    device::set_headless(true);
    testsupport::TempDir dir;
    const std::filesystem::path data = dir.path() / "data";
    std::mt19937 random(18);
    std::uniform_int_distribution<int> stepsToWait(0, 3);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 3000);
    PlayState acknowledged = durability::LoadState(data);
    int kills_mid_step = 0;

    const int trials = Trials();
    for (int trial = 0; trial < trials; ++trial) {
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            PlayUntilKilled(data, static_cast<std::uint32_t>(trial), buys, fds[1]);
        }
        ::close(fds[1]);
        PlayState pending = acknowledged;
        int completed = 0;
        Message message{};
        for (int n = stepsToWait(random); n > 0 && ReadMessage(fds[0], message);) {
            if (message.done) {
                acknowledged = message.state;
                ++completed;
                --n;
            }
            pending = message.state;
        }
        ::usleep(static_cast<useconds_t>(pauseMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (ReadMessage(fds[0], message)) {
            if (message.done) {
                acknowledged = message.state;
                ++completed;
            }
            pending = message.state;
        }
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "trial " << trial << ": the session ended by itself, status " << status;
        if (!(pending == acknowledged)) ++kills_mid_step;

        // The killed session's log, before the next start rotates it: every completed step.
        const std::string log = ReadText(data / "logs" / "ironconvoy.log");
        if (completed > 0) {
            EXPECT_NE(log.find(Session::StepLine(completed) + "\n"), std::string::npos)
                << "trial " << trial << ": the log lost step " << completed;
        }

        engine::LogCapture capture;
        const PlayState loaded = durability::LoadState(data);
        EXPECT_TRUE(loaded == acknowledged || loaded == pending)
            << "trial " << trial << ": acknowledged " << acknowledged.text() << "; being written "
            << pending.text() << "; found " << loaded.text() << "\nthe killed session's log ends:\n"
            << log.substr(log.size() > 3000 ? log.size() - 3000 : 0);
        EXPECT_EQ(capture.count_containing("Resetting your progress"), 0) << "trial " << trial;
        if (::testing::Test::HasFailure()) break;
        acknowledged = loaded;
    }
    // The kills must have hit steps in the middle, or the test shows nothing.
    EXPECT_GT(kills_mid_step, trials / 4);
    EXPECT_GT(acknowledged.level + acknowledged.coins + acknowledged.muted + acknowledged.nav, 20);
}

// The player wins levels, buys guns, earns coins, switches the sound and re-bakes navigation.
TEST(CrashInjection, KilledSessionsComeBackWithTheLastAcknowledgedOrTheNextState) { KillSessions(true); }

} // namespace
