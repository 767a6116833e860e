// The order of the file-system calls of a save, a preference write, a navigation bake
// stored in the cache and a run's log, recorded in a child run (fs_trace.c), and a power
// cut after every one of them: what the synced calls alone leave must load as the state
// before the write or after it, and once the write has returned, as the state after it.
// A SIGKILL never loses the page cache, so only this shows a missing sync.

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "app/log_files.h"
#include "core/PreferenceKeys.h"
#include "core/SaveData.h"
#include "core/SaveLoad.h"
#include "fs_replay.h"
#include "play_state.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

using durability::DiskModel;
using durability::PlayState;
using durability::TraceCall;

constexpr const char* kAcknowledged = "acknowledged";

// The child side: one write of the game's, in the data folder the parent prepared. Runs
// only when the parent starts this executable again with the recorder preloaded.
// Disabled, so that only the parent's run of it counts.
TEST(DISABLED_DurabilityTraceChild, OneWrite) {
    const char* action = std::getenv("IRONCONVOY_TRACE_ACTION");
    if (!action) GTEST_SKIP() << "runs only as the child of a durability trace";
    device::set_headless(true);
    device::set_data_directory(std::getenv("IRONCONVOY_FS_TRACE_DIR"));
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    const std::string what = action;
    if (what == "save") {
        ++SaveData::Instance->Level; // a won level, as the level controller saves it
        SaveLoad::SaveProgress();
    } else if (what == "pref") {
        PreferenceKeys::SetInt(PreferenceKeys::Coins, PreferenceKeys::GetInt(PreferenceKeys::Coins) + 100);
    } else if (what == "nav") {
        durability::StoreNavGeneration(durability::CachedNavGeneration() + 1); // a finished bake
    } else {
        // A whole run's log: the earlier runs' logs shift, the run writes and ends.
        app::LogOutputs logs(std::getenv("IRONCONVOY_FS_TRACE_DIR"), false);
        for (int n = 1; n <= 3; ++n) engine::log_info("power cut run: line " + std::to_string(n));
    }
    // The write has returned: the recorder notes this folder's creation, and from here on a
    // power cut must leave the new state.
    ::mkdir((std::string(std::getenv("IRONCONVOY_FS_TRACE_DIR")) + "/" + kAcknowledged).c_str(), 0755);
    device::reset_preferences();
}

struct TraceCase {
    const char* action;
    bool first_start; // no files yet: the write creates them
    bool drop_syncs;  // the recorder makes every sync do nothing: the checks must object
};

void PrintTo(const TraceCase& c, std::ostream* out) { *out << c.action; }

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The log files of a data folder, by name.
std::map<std::string, std::string> LogsOf(const std::filesystem::path& data) {
    std::map<std::string, std::string> logs;
    if (!std::filesystem::exists(data / "logs")) return logs;
    for (const auto& entry : std::filesystem::directory_iterator(data / "logs"))
        logs[entry.path().filename().string()] = ReadAll(entry.path());
    return logs;
}

// What a cut may leave of the logs: every earlier run that is kept, whole under one name or
// another; no file but an earlier run or the beginning of this one; once the run has ended,
// exactly the logs of the finished run.
void CheckLogs(const std::map<std::string, std::string>& before, const std::map<std::string, std::string>& after,
               const std::map<std::string, std::string>& found, bool ended, const std::string& cut,
               std::vector<std::string>& problems) {
    if (ended) {
        if (found != after) problems.push_back(cut + " (the run had ended): the logs are not the finished run's");
        return;
    }
    const std::string& run = after.at("ironconvoy.log");
    for (const auto& [name, content] : found) {
        bool earlier = false;
        for (const auto& [old_name, old_content] : before) earlier = earlier || content == old_content;
        if (!earlier && run.compare(0, content.size(), content) != 0)
            problems.push_back(cut + ": " + name + " holds neither an earlier run's log nor the start of this one");
    }
    for (const auto& [old_name, old_content] : before) {
        if (old_name == "ironconvoy." + std::to_string(app::LogOutputs::kKeptRuns - 1) + ".log") continue; // dropped
        bool kept = false;
        for (const auto& [name, content] : found) kept = kept || content == old_content;
        if (!kept) problems.push_back(cut + ": the earlier run's " + old_name + " is lost");
    }
}

class PowerCut : public ::testing::TestWithParam<TraceCase> {
protected:
    void SetUp() override { device::set_headless(true); }

    // Starts this executable again as the child above, with the recorder preloaded.
    std::vector<TraceCall> Record(const std::filesystem::path& data, const std::filesystem::path& trace) {
        const pid_t child = ::fork();
        if (child == 0) {
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1); // the child's own test report
            ::setenv("IRONCONVOY_TRACE_ACTION", GetParam().action, 1);
            ::setenv("IRONCONVOY_FS_TRACE", trace.c_str(), 1);
            ::setenv("IRONCONVOY_FS_TRACE_DIR", data.c_str(), 1);
            if (GetParam().drop_syncs) ::setenv("IRONCONVOY_FS_TRACE_DROP_SYNCS", "1", 1);
            ::setenv("LD_PRELOAD", IRONCONVOY_FS_TRACE_LIB, 1);
            // The sanitizer runtime of the test build need not come first.
            std::string asan = std::getenv("ASAN_OPTIONS") ? std::getenv("ASAN_OPTIONS") : "";
            ::setenv("ASAN_OPTIONS", (asan + ":verify_asan_link_order=0").c_str(), 1);
            ::execl("/proc/self/exe", "test_durability", "--gtest_filter=DISABLED_DurabilityTraceChild.OneWrite",
                    "--gtest_also_run_disabled_tests",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
        return durability::ReadTrace(trace);
    }

    testsupport::TempDir dir_;
};

TEST_P(PowerCut, LeavesTheStateBeforeOrAfterAndAfterOnceAcknowledged) {
    const std::filesystem::path data = dir_.path() / "data";
    std::filesystem::create_directories(data);
    const std::string action = GetParam().action;
    // A player with a save, its backup, some coins, a cached bake and the logs of earlier
    // runs: the files the writes replace.
    if (!GetParam().first_start) {
        device::set_data_directory(data);
        SaveData::Instance = std::make_shared<SaveData>();
        SaveLoad::LoadProgress();
        SaveLoad::SaveProgress();
        PreferenceKeys::SetInt(PreferenceKeys::Coins, 250);
        durability::StoreNavGeneration(3);
        device::reset_preferences();
        device::set_data_directory({});
        std::filesystem::create_directories(data / "logs");
        for (int n = 0; n < app::LogOutputs::kKeptRuns; ++n)
            std::ofstream(data / "logs" / (n ? "ironconvoy." + std::to_string(n) + ".log" : "ironconvoy.log"))
                << "an earlier run's log " << n << "\n";
    }
    const PlayState before = durability::LoadState(data);
    PlayState after = before;
    const bool save = action == "save";
    if (save) ++after.level;
    else if (action == "pref") after.coins += 100;
    else if (action == "nav") ++after.nav;
    const auto logs_before = LogsOf(data);

    DiskModel disk(data);
    const std::vector<TraceCall> calls = Record(data, dir_.path() / "trace.txt");
    ASSERT_FALSE(calls.empty());
    const auto logs_after = LogsOf(data);
    if (action == "log") {
        ASSERT_TRUE(logs_after.contains("ironconvoy.log"));
    }

    std::vector<std::string> problems;
    const std::string main = (data / "SavedGame.json").string();
    bool backup_whole = false;
    bool acknowledged = false;
    for (std::size_t i = 0; i <= calls.size(); ++i) {
        // A power cut now.
        const std::filesystem::path cut = dir_.path() / ("cut" + std::to_string(i));
        std::filesystem::create_directories(cut);
        disk.WriteSurvivors(cut);
        const auto logs_found = LogsOf(cut); // before loading, which logs nothing there
        const PlayState found = durability::LoadState(cut);
        std::filesystem::remove_all(cut);
        if (!(found == after) && (acknowledged || !(found == before)))
            problems.push_back("cut after call " + std::to_string(i) +
                               (acknowledged ? " (the write had returned)" : "") + ": found " + found.text());
        if (action == "log")
            CheckLogs(logs_before, logs_after, logs_found, acknowledged, "cut after call " + std::to_string(i), problems);
        if (i == calls.size()) break;

        const TraceCall& c = calls[i];
        if (c.op == "mkdir" && std::filesystem::path(c.path).filename() == kAcknowledged) {
            acknowledged = true;
            // Every name the write left must be on the disk by now (SQLite's shared-memory
            // index is rebuilt at open).
            for (const auto& entry : std::filesystem::recursive_directory_iterator(data))
                if (entry.is_regular_file() && !entry.path().string().ends_with("-shm") &&
                    !disk.NameDurable(entry.path().string()))
                    problems.push_back(entry.path().lexically_relative(data).string() +
                                       ": its folder was not synced after it changed");
        }
        if (c.op == "rename") {
            if (!disk.Synced(c.path))
                problems.push_back("call " + std::to_string(i) + ": " + c.path + " renamed before its data was synced");
            if (c.to == main + ".bak") backup_whole = true;
            if (save && c.to == main && !(backup_whole && disk.NameDurable(main + ".bak")))
                problems.push_back("call " + std::to_string(i) + ": the save replaced before its backup was complete");
        }
        disk.Apply(c);
    }
    EXPECT_TRUE(acknowledged) << "the child never said its write had returned";

    if (GetParam().drop_syncs) {
        EXPECT_FALSE(problems.empty()) << "the checks did not notice a writer that never syncs";
    } else {
        std::string all;
        for (const std::string& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Writes, PowerCut,
                         ::testing::Values(TraceCase{"save", false, false}, TraceCase{"pref", false, false},
                                           TraceCase{"nav", false, false}, TraceCase{"log", false, false},
                                           TraceCase{"save", true, false}, TraceCase{"pref", true, false},
                                           TraceCase{"nav", true, false}, TraceCase{"log", true, false},
                                           TraceCase{"save", false, true}, TraceCase{"pref", false, true},
                                           TraceCase{"nav", false, true}, TraceCase{"log", false, true}),
                         [](const ::testing::TestParamInfo<TraceCase>& c) {
                             return std::string(c.param.action) + (c.param.first_start ? "OnFirstStart" : "") +
                                    (c.param.drop_syncs ? "WithoutSyncs" : "");
                         });

} // namespace
