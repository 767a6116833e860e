// A process killed in the middle of saving must never cost the player more than the save
// in progress: the next load finds the last completed save or the one being written.

#include <csignal>
#include <random>

#include <sys/wait.h>
#include <unistd.h>

#include "core/SaveLoad.h"
#include "save_test_fixture.h"

namespace {

constexpr int kTrials = 200;

// Saves forever, one level further each time, reporting each completed save.
[[noreturn]] void SaveUntilKilled(int reportFd) {
    for (;;) {
        ++SaveData::Instance->Level;
        SaveLoad::SaveProgress();
        const int level = SaveData::Instance->Level;
        if (::write(reportFd, &level, sizeof level) != static_cast<ssize_t>(sizeof level)) ::_exit(1);
    }
}

bool ReadReport(int fd, int& level) {
    return ::read(fd, &level, sizeof level) == static_cast<ssize_t>(sizeof level);
}

} // namespace

TEST_F(SaveFileTest, KilledWhileSavingLoadsTheLastOrTheNextSave) {
    SaveLoad::LoadProgress();
    std::mt19937 random(7031);
    // Waiting for a few reports first guarantees progress; the pause after them lands the
    // kill at a random point of the next save (backup copy, temporary file, rename, flush).
    std::uniform_int_distribution<int> reportsToWait(0, 1);
    std::uniform_int_distribution<int> pauseMicroseconds(0, 1500);

    for (int trial = 0; trial < kTrials; ++trial) {
        int acknowledged = SaveData::Instance->Level;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveUntilKilled(fds[1]);
        }
        ::close(fds[1]);
        for (int n = reportsToWait(random), level = 0; n > 0 && ReadReport(fds[0], level); --n)
            acknowledged = level;
        ::usleep(static_cast<useconds_t>(pauseMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        for (int level = 0; ReadReport(fds[0], level);) acknowledged = level;
        ::close(fds[0]);

        log_.clear();
        SaveData::Instance = std::make_shared<SaveData>();
        SaveLoad::LoadProgress();

        const int loaded = SaveData::Instance->Level;
        EXPECT_TRUE(loaded == acknowledged || loaded == acknowledged + 1)
            << "trial " << trial << ": acknowledged " << acknowledged << ", loaded " << loaded;
        EXPECT_TRUE(log_.records().size() == 1 && log_.contains("Game Load Successful --> " +
                                                                MainPath().string()))
            << "trial " << trial << ": the load did more than load";
        if (HasFailure()) break;
    }
    EXPECT_GT(SaveData::Instance->Level, 1);
}
