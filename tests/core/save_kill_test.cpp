// A process killed in the middle of saving must never cost the player more than the save
// in progress: the next load finds the last completed save or the one being written.

#include <csignal>

#include <sys/wait.h>
#include <unistd.h>

#include "core/SaveLoad.h"
#include "platform/device/file_io.h"
#include "save_test_fixture.h"

namespace {

constexpr int kTrials = 200;
// A save writes the backup and then the save file, six steps each: the kill points cycle
// through the steps of two saves and the start of a third, from each state the last trial left.
constexpr int kStepsCovered = 26;

// The write step (counted from 1 in the child) at which the child dies.
int stepToDieAt = 0;
int stepsTaken = 0;

void DieAtTheChosenStep(const char*) {
    if (++stepsTaken == stepToDieAt) ::kill(::getpid(), SIGKILL);
}

// Saves forever, one level further each time, reporting each completed save, until the
// write step hook kills it.
[[noreturn]] void SaveUntilKilled(int reportFd) {
    device::set_write_step_hook(&DieAtTheChosenStep);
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

// Each trial kills the saver just before one step of its file writes (temporary file
// created, written, flushed, closed, renamed, directory flushed; backup copy and save), so
// every point of a save is hit, the same way on any machine.
TEST_F(SaveFileTest, KilledWhileSavingLoadsTheLastOrTheNextSave) {
    SaveLoad::LoadProgress();
    for (int trial = 0; trial < kTrials; ++trial) {
        int acknowledged = SaveData::Instance->Level;
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        stepToDieAt = 1 + trial % kStepsCovered;
        stepsTaken = 0;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(fds[0]);
            SaveUntilKilled(fds[1]);
        }
        ::close(fds[1]);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "trial " << trial << ": the saver was not killed at its step";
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
