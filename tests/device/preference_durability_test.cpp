// A store killed at any moment must reopen valid, holding every acknowledged write.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include <gtest/gtest.h>

#include "platform/device/preference_store.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

using device::PreferenceStore;

bool read_int(int fd, int& value) {
    char* out = reinterpret_cast<char*>(&value);
    size_t got = 0;
    while (got < sizeof value) {
        ssize_t n = read(fd, out + got, sizeof value - got);
        if (n <= 0) return false;
        got += static_cast<size_t>(n);
    }
    return true;
}

void write_int(int fd, int value) {
    if (write(fd, &value, sizeof value) != static_cast<ssize_t>(sizeof value)) _exit(3);
}

// Child side: counts "counter" up from its stored value, acknowledging each write once
// it has returned, until killed. Each step also "pays" for it in the same transaction, as a
// purchase writes the gun and the coins: "spent" must always equal -"counter". Never returns.
[[noreturn]] void count_until_killed(const std::filesystem::path& file, int ack_fd) {
    PreferenceStore store;
    if (!store.open(file)) _exit(2);
    for (int value = store.get_int("counter", 0) + 1;; ++value) {
        store.set_ints({{"counter", value}, {"spent", -value}});
        write_int(ack_fd, value);
    }
}

class PreferenceDurabilityTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / "preferences.db";
    engine::LogCapture log;
};

TEST_F(PreferenceDurabilityTest, WriteSurvivesAKillRightAfterSetReturns) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(fds[0]);
        PreferenceStore store;
        if (!store.open(file)) _exit(2);
        store.set_int("coins", 1234);
        write_int(fds[1], 1);
        raise(SIGKILL);
        _exit(4);
    }
    close(fds[1]);
    int ack = 0;
    EXPECT_TRUE(read_int(fds[0], ack));
    close(fds[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;

    PreferenceStore store;
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.get_int("coins", 0), 1234);
    EXPECT_TRUE(log.records().empty());
}

TEST_F(PreferenceDurabilityTest, KillsAtRandomMomentsNeverLoseAnAcknowledgedWrite) {
    std::mt19937 random(20240611);
    int known = 0; // the value the store held after the previous trial
    for (int trial = 0; trial < 30; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            count_until_killed(file, fds[1]);
        }
        close(fds[1]);
        // 0 acknowledgements kills the child while it opens the store.
        int wanted = std::uniform_int_distribution<int>(0, 6)(random);
        int last_ack = known;
        for (int value = 0; wanted-- > 0 && read_int(fds[0], value);) last_ack = value;
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child status " << status;
        // Acknowledgements sent before the kill landed count too.
        for (int value = 0; read_int(fds[0], value);) last_ack = value;
        close(fds[0]);

        PreferenceStore store;
        ASSERT_TRUE(store.open(file));
        int stored = store.get_int("counter", 0);
        EXPECT_TRUE(stored == last_ack || stored == last_ack + 1)
            << "stored " << stored << ", last acknowledged " << last_ack;
        EXPECT_EQ(store.get_int("spent", 0), -stored) << "a kill split one transaction";
        known = stored;
    }
    EXPECT_TRUE(log.records().empty());
}

} // namespace
