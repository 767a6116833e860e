// A data folder on a disk that fills up, or that turns read-only, while the player goes
// on: play continues from memory, each store says so in the log once, and what is on the
// disk stays the last state written there, whole.
//
// Both need a file system of their own (a small tmpfs), so they run as root only; so does
// a killed session whose last step met the full disk.

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>

#include <csignal>

#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/PreferenceKeys.h"
#include "core/SaveData.h"
#include "core/SaveLoad.h"
#include "play_state.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preference_store.h"
#include "platform/device/preferences.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

enum class Trouble { DiskFull, ReadOnly };

struct TroubleCase {
    const char* name;
    Trouble trouble;
};

void PrintTo(const TroubleCase& c, std::ostream* out) { *out << c.name; }

// A data folder's disk of its own: 512 kB of tmpfs, mounted for the test.
class SmallDisk : public ::testing::Test {
protected:
    void SetUp() override {
        device::set_headless(true);
        mount_ = dir_.path() / "disk";
        std::filesystem::create_directories(mount_);
        if (::geteuid() != 0 || ::mount("tmpfs", mount_.c_str(), "tmpfs", 0, "size=512k") != 0)
            GTEST_SKIP() << "needs root to mount a small file system: " << std::strerror(errno);
        mounted_ = true;
    }
    void TearDown() override {
        device::reset_preferences();
        device::set_data_directory({});
        if (mounted_) ::umount2(mount_.c_str(), MNT_DETACH);
    }

    // Takes all space that is left.
    void Fill() {
        std::ofstream filler(mount_ / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), static_cast<std::streamsize>(block.size()))) {}
    }
    void Unfill() { std::filesystem::remove(mount_ / "filler"); }

    testsupport::TempDir dir_;
    std::filesystem::path mount_;
    bool mounted_ = false;
};

class FullDisk : public SmallDisk, public ::testing::WithParamInterface<TroubleCase> {
protected:
    // A player with progress on the disk, then the trouble.
    durability::PlayState PrepareAndBreak(const std::filesystem::path& data) {
        std::filesystem::create_directories(data);
        device::set_data_directory(data);
        SaveData::Instance = std::make_shared<SaveData>();
        SaveLoad::LoadProgress();
        SaveData::Instance->Level = 4;
        SaveLoad::SaveProgress();
        PreferenceKeys::SetInt(PreferenceKeys::Coins, 700);
        device::reset_preferences();
        device::set_data_directory({});
        const durability::PlayState written = durability::LoadState(data);
        if (GetParam().trouble == Trouble::DiskFull) Fill();
        else EXPECT_EQ(::mount(nullptr, mount_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0) << std::strerror(errno);
        return written;
    }
    void Mend() {
        if (GetParam().trouble == Trouble::DiskFull) Unfill();
        else EXPECT_EQ(::mount(nullptr, mount_.c_str(), nullptr, MS_REMOUNT, nullptr), 0) << std::strerror(errno);
    }
};

TEST_P(FullDisk, SavesGoOnInMemoryAndTheDiskKeepsTheLastWholeSave) {
    const std::filesystem::path data = mount_ / "data";
    const durability::PlayState written = PrepareAndBreak(data);
    ASSERT_EQ(written.level, 4);

    // The next session: three won levels, none of which can reach the disk.
    engine::LogCapture log;
    device::set_data_directory(data);
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance->Level, 4);
    for (int round = 1; round <= 3; ++round) {
        ++SaveData::Instance->Level;
        SaveLoad::SaveProgress();
    }
    EXPECT_EQ(SaveData::Instance->Level, 7);
    EXPECT_EQ(log.count_containing("progress is kept in memory"), 1);
    device::reset_preferences();
    device::set_data_directory({});

    // A restart finds the save written before, whole, still in trouble and after it.
    EXPECT_EQ(durability::LoadState(data).level, 4);
    Mend();
    EXPECT_EQ(durability::LoadState(data).level, 4);
}

// The preference store reads its stored values even where it cannot open the file for
// writing (a read-only folder refuses the write-ahead log's new files), keeps the session's
// changes in memory, and leaves the file as it was. Run after the disk-full case in one
// process, it also shows that a closed store's unwritten changes do not hold up the next one.
TEST_P(FullDisk, PreferencesGoOnInMemoryAndTheDiskKeepsTheLastWrittenValues) {
    const std::filesystem::path data = mount_ / "data";
    const durability::PlayState written = PrepareAndBreak(data);
    ASSERT_EQ(written.coins, 700);

    engine::LogCapture log;
    device::set_data_directory(data);
    EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::Coins), 700);
    for (int round = 1; round <= 3; ++round)
        PreferenceKeys::SetInt(PreferenceKeys::Coins, PreferenceKeys::GetInt(PreferenceKeys::Coins) + 100);
    EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::Coins), 1000);
    EXPECT_LE(log.count_containing("preference store"), 1);
    device::reset_preferences();
    device::set_data_directory({});

    EXPECT_EQ(durability::LoadState(data), written);
    Mend();
    EXPECT_EQ(durability::LoadState(data), written);
}

// A session earns coins twice, the disk filling up between the two, and is killed after
// both have returned. The second step returned, but the store kept its coins in memory and
// said so: the restart finds the coins one write behind it, as a crash-injection trial once
// did on a shared machine whose disk had filled. The trials count a step as acknowledged
// only when the game reports it on the disk, so they take this for what it is and still
// refuse anything older.
TEST_F(SmallDisk, AStepKeptInMemoryWhenTheDiskFillsIsNotAcknowledged) {
    const std::filesystem::path data = mount_ / "data";
    const durability::PlayState start = durability::LoadState(data);
    int reports[2];
    int go[2];
    ASSERT_EQ(::pipe(reports), 0);
    ASSERT_EQ(::pipe(go), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        durability::Session session(data, 0);
        for (int step = 0; step < 2; ++step) {
            char token = 0;
            if (step == 1 && ::read(go[0], &token, 1) != 1) ::_exit(3);
            session.Next(durability::Session::Kind::Coins);
            session.Step();
            if (!durability::SendReport(reports[1], {true, session.durable(), session.log_whole(), session.state()}))
                ::_exit(3);
        }
        for (;;) ::pause();
    }
    struct KillOnExit { // a failed assertion must not leave the child waiting
        pid_t pid;
        void now() {
            if (pid <= 0) return;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
            pid = -1;
        }
        ~KillOnExit() { now(); }
    } kill_child{child};
    ::close(reports[1]);
    durability::PossibleStates possible(start);
    durability::StepReport first, second;
    ASSERT_TRUE(durability::ReadReport(reports[0], first));
    EXPECT_TRUE(first.durable);
    possible.Done(first.state, first.durable);
    Fill();
    ASSERT_EQ(::write(go[1], "g", 1), 1);
    ASSERT_TRUE(durability::ReadReport(reports[0], second));
    EXPECT_FALSE(second.durable) << "the store wrote to a full disk?";
    possible.Done(second.state, second.durable);
    kill_child.now();
    ::close(reports[0]);
    ::close(go[1]);
    Unfill();

    const durability::PlayState found = durability::LoadState(data);
    EXPECT_EQ(found.coins, start.coins + 100);
    EXPECT_EQ(second.state.coins, start.coins + 200);
    EXPECT_TRUE(possible.Allows(found)) << possible.text();
    EXPECT_FALSE(possible.Allows(start)) << "a state older than the acknowledged one must still fail";
}

// A crash leaves the latest commits in the write-ahead log, whose shared-memory index the
// next start rebuilds; a full disk refuses the room for it. The store still reads what the
// crashed session wrote, not the older values of the main file, and a change made
// meanwhile lands on top of those once the disk has room. (A crash-injection trial on a
// disk kept filling up found the coins 45 writes behind, read from the main file alone.)
TEST_F(SmallDisk, AfterACrashAFullDiskStillReadsTheLatestPreferences) {
    const std::filesystem::path file = mount_ / "preferences.db";
    {
        device::PreferenceStore store;
        ASSERT_TRUE(store.open(file));
        store.set_int("coins", 100);
    } // closed: the main file holds 100
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        device::PreferenceStore store;
        if (!store.open(file)) ::_exit(2);
        store.set_int("coins", 200); // in the write-ahead log only
        ::_exit(0);                   // never closed, as in a crash
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    // The index as the full disk left it when its rebuilding began: cut short.
    std::filesystem::resize_file(file.string() + "-shm", 0);
    Fill();

    engine::LogCapture log;
    device::PreferenceStore store;
    EXPECT_FALSE(store.open(file));
    EXPECT_EQ(store.backing(), device::PreferenceStore::Backing::ReadOnly);
    EXPECT_EQ(store.get_int("coins", 0), 200);
    store.set_int("coins", store.get_int("coins", 0) + 50);
    EXPECT_TRUE(store.saving_blocked());
    Unfill();
    EXPECT_TRUE(store.retry_pending(true));
    store.close();
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.get_int("coins", 0), 250);
}

INSTANTIATE_TEST_SUITE_P(Troubles, FullDisk,
                         ::testing::Values(TroubleCase{"DiskFull", Trouble::DiskFull},
                                           TroubleCase{"ReadOnly", Trouble::ReadOnly}),
                         [](const ::testing::TestParamInfo<TroubleCase>& c) { return std::string(c.param.name); });

} // namespace
