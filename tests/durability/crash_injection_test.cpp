// Kills a player session with SIGKILL at random moments while it saves won levels, buys
// guns, earns coins, switches the sound and re-bakes navigation, then starts again and
// checks that what it finds is the last acknowledged state or the one being written, never
// a reset or a mix of two, and that the killed session's log kept every completed step.
// A step is acknowledged once it has returned and the game reports it on the disk: on a
// disk that refuses writes the stores keep changes in memory and say so, and what they
// kept may or may not reach the disk before the kill (durability::PossibleStates).

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <sys/statvfs.h>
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
using durability::StepReport;

// IRONCONVOY_CRASH_TRIALS raises the count for a longer run, IRONCONVOY_CRASH_SEED draws
// other kill moments, IRONCONVOY_CRASH_DIR plays in a folder of one's choosing (on a small
// disk kept filling up, say) instead of a fresh one.
int EnvNumber(const char* name, int otherwise) {
    const char* env = std::getenv(name);
    return env && std::atoi(env) > 0 ? std::atoi(env) : otherwise;
}

[[noreturn]] void PlayUntilKilled(const std::filesystem::path& data, std::uint32_t seed, bool buys, int fd) {
    Session session(data, seed, buys);
    for (;;) {
        if (!durability::SendReport(fd, {false, false, false, session.Next()})) ::_exit(3);
        session.Step();
        if (!durability::SendReport(fd, {true, session.durable(), session.log_whole(), session.state()})) ::_exit(3);
    }
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// What tells the cause of a state found wrong: what the loading itself logged, whether a
// second load agrees (a passing misread or a lost write), the files and the room left on
// their disk, and a copy of the folder for a closer look.
std::string Evidence(const std::filesystem::path& data, const engine::LogCapture& loading) {
    std::ostringstream out;
    out << "the load logged:";
    for (const engine::LogRecord& record : loading.records()) out << "\n  " << record.text;
    out << "\nfiles:";
    std::error_code error;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data, error))
        if (entry.is_regular_file(error)) out << "\n  " << entry.path().string() << " " << entry.file_size(error) << " bytes";
    if (struct statvfs disk{}; ::statvfs(data.c_str(), &disk) == 0)
        out << "\nfree on their disk: " << disk.f_bavail * disk.f_frsize / 1024 << " kB";
    std::string kept = "/tmp/ironconvoy-crash-kept-XXXXXX";
    if (::mkdtemp(kept.data())) {
        std::filesystem::copy(data, kept, std::filesystem::copy_options::recursive, error);
        out << "\nthe folder is kept in " << kept << (error ? " (in part: " + error.message() + ")" : "");
    }
    out << "\na second load finds " << durability::LoadState(data).text();
    return out.str();
}

void KillSessions(bool buys) {
    device::set_headless(true);
    testsupport::TempDir dir;
    const char* chosen = std::getenv("IRONCONVOY_CRASH_DIR");
    const std::filesystem::path data = chosen && *chosen ? std::filesystem::path(chosen) : dir.path() / "data";
    std::mt19937 random(static_cast<std::uint32_t>(EnvNumber("IRONCONVOY_CRASH_SEED", 18)));
    std::uniform_int_distribution<int> stepsToWait(0, 3);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 3000);
    PlayState acknowledged = durability::LoadState(data);
    int kills_mid_step = 0;
    int trials_unacknowledged = 0; // a store kept a step's change in memory
    int trials_log_refused = 0;

    const int trials = EnvNumber("IRONCONVOY_CRASH_TRIALS", 1000);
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
        durability::PossibleStates possible(acknowledged);
        int completed = 0;
        bool log_whole = true;
        bool kept_in_memory = false;
        bool mid_step = false;
        StepReport report;
        auto take = [&] {
            mid_step = !report.done;
            if (!report.done) {
                possible.Starting(report.state);
                return;
            }
            possible.Done(report.state, report.durable);
            kept_in_memory |= !report.durable;
            log_whole = report.log_whole;
            ++completed;
        };
        for (int n = stepsToWait(random); n > 0 && durability::ReadReport(fds[0], report);) {
            take();
            if (report.done) --n;
        }
        ::usleep(static_cast<useconds_t>(pauseMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        while (durability::ReadReport(fds[0], report)) take();
        ::close(fds[0]);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "trial " << trial << ": the session ended by itself, status " << status;
        kills_mid_step += mid_step ? 1 : 0;
        trials_unacknowledged += kept_in_memory ? 1 : 0;
        trials_log_refused += log_whole ? 0 : 1;

        // The killed session's log, before the next start rotates it: every completed step,
        // unless the disk refused a line before the kill.
        const std::string log = ReadText(data / "logs" / "ironconvoy.log");
        if (completed > 0 && log_whole) {
            EXPECT_NE(log.find(Session::StepLine(completed) + "\n"), std::string::npos)
                << "trial " << trial << ": the log lost step " << completed;
        }

        engine::LogCapture capture;
        const PlayState loaded = durability::LoadState(data);
        EXPECT_TRUE(possible.Allows(loaded))
            << "trial " << trial << ": found " << loaded.text() << "\n" << possible.text()
            << "\nthe killed session's log ends:\n" << log.substr(log.size() > 3000 ? log.size() - 3000 : 0)
            << "\n" << Evidence(data, capture);
        EXPECT_EQ(capture.count_containing("Resetting your progress"), 0) << "trial " << trial;
        if (::testing::Test::HasFailure()) break;
        acknowledged = loaded;
    }
    // A disk that refused writes (full, failing) makes trials that show nothing about kills.
    if (trials_unacknowledged > 0 || trials_log_refused > 0)
        std::printf("crash injection: in %d of %d trials a store kept a change in memory, in %d the log "
                    "file refused a line (the disk was full or failing)\n",
                    trials_unacknowledged, trials, trials_log_refused);
    // The kills must have hit steps in the middle, or the test shows nothing.
    EXPECT_GT(kills_mid_step, trials / 4);
    EXPECT_GT(acknowledged.level + acknowledged.coins + acknowledged.muted + acknowledged.nav, 20);
}

// The player wins levels, buys guns, earns coins, switches the sound and re-bakes navigation.
TEST(CrashInjection, KilledSessionsComeBackWithTheLastAcknowledgedOrTheNextState) { KillSessions(true); }

} // namespace
