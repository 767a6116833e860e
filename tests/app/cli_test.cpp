// Runs the real executable as a player or a script would.
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/device/digest.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using testsupport::GameRun;
using testsupport::run_game;

// Starts the game as a separate process with temporary data directories and judges it by exit
// status, printed output and the files it leaves. Bad arguments or files are expected to end with
// status 2, and a broken install with status 1. Other tests prepare or inspect the files
// themselves: a copied asset tree, an SQLite store locked from this process, the saved game and
// its digest, and the log directory. Where a test runs the game more than once, the runs share one
// data directory, so the later ones find what the earlier ones left.
int count_lines(const std::string& s) {
    int n = 0;
    // The comparison counts as 1 or 0. Only line ends are counted, so a last line without one
    // would not be.
    for (char c : s) n += c == '\n';
    return n;
}

TEST(Cli, RefusesBadInputWithOneLineAndStatus2) {
    testsupport::TempDir dir;
    const std::string d = " --data-dir " + dir.path().string();
    const std::vector<std::string> bad = {"--bogus", "--frames x", "--dt -1", "--scene NoSuchScene --headless" + d};
    for (const std::string& args : bad) {
        GameRun r = run_game(args);
        EXPECT_EQ(r.status, 2) << args << ": " << r.output;
        EXPECT_EQ(count_lines(r.output), 1) << args << ": " << r.output;
        // Searching backwards from position 0 can match only at the very start, so this is a test
        // for the prefix.
        EXPECT_EQ(r.output.rfind("ironconvoy: ", 0), 0u) << r.output;
    }
}

TEST(Cli, AWrongTypedAdsFileIsNamedWithItsMemberAndExits2) {
    testsupport::TempDir dir;
    const auto ads = dir.path() / "ads.json";
    // The unnamed stream closes at the end of the statement, so the text is on disk before the
    // game starts.
    std::ofstream(ads) << R"({"latency": "slow"})";
    GameRun r = run_game("--headless --frames 1 --data-dir " + dir.path().string() + " --ads " + ads.string());
    EXPECT_EQ(r.status, 2) << r.output;
    // The message has to name both the file and the member, so that the user knows what to
    // correct.
    EXPECT_NE(r.output.find(ads.string() + ": member \"latency\" must be a number"), std::string::npos) << r.output;
}

TEST(Cli, ABrokenInstallIsNamedAndEndsTheRunNonZero) {
    const struct {
        const char* name;
        const char* file;
        const char* broken_text; // nullptr: the file is removed
        const char* said;
    } cases[] = {
        {"first scene removed", "SplashScreen.json", nullptr, "the first scene \"SplashScreen\" is missing"},
        {"main menu truncated", "MainMenu.json", "{\"objects\": [{\"id\":", "nothing can be shown: scene \"MainMenu\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        testsupport::TempDir dir;
        const auto assets = dir.path() / "assets";
        // Works on a copy, as the test removes or overwrites a scene file and the source tree must
        // stay whole.
        std::filesystem::copy(IRONCONVOY_SOURCE_DIR "/assets", assets, std::filesystem::copy_options::recursive);
        const auto broken = assets / "scenes" / c.file;
        if (c.broken_text)
            std::ofstream(broken) << c.broken_text;
        else
            std::filesystem::remove(broken);
        // The game process inherits the variable. It is unset straight after the run, before any
        // check, so the other tests get their usual assets.
        setenv("IRONCONVOY_ASSET_DIR", assets.c_str(), 1);
        GameRun r = run_game("--headless --frames 600 --data-dir " + (dir.path() / "data").string());
        unsetenv("IRONCONVOY_ASSET_DIR");
        EXPECT_EQ(r.status, 1) << r.output;
        // Two separate searches: what the player is told, and which file is to blame.
        EXPECT_NE(r.output.find(c.said), std::string::npos) << r.output;
        EXPECT_NE(r.output.find(std::string("scenes/") + c.file), std::string::npos) << "names the file: " << r.output;
    }
}

TEST(Cli, AStoreHeldByAnotherProcessTellsThePlayerOnceAndKeepsTheStoredCoins) {
    testsupport::TempDir dir;
    const auto data = dir.path() / "data";
    const std::string args = "--headless --scene LevelSelection --frames 30 --data-dir " + data.string();
    // The first run creates the database and its table; without it the statements below would have
    // nothing to write to.
    ASSERT_EQ(run_game(args).status, 0);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((data / "preferences.db").c_str(), &db), SQLITE_OK);
    // An sqlite3 shell in the middle of a write, in a journal mode that locks readers out too.
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE; INSERT OR REPLACE INTO preferences VALUES ('coins', 750);"
                     "BEGIN EXCLUSIVE; INSERT OR REPLACE INTO preferences VALUES ('other', 1);",
                 nullptr, nullptr, nullptr);
    // This process holds the exclusive lock for the whole run. The 750 coins were committed on
    // their own before BEGIN, so they are already stored; only the 'other' row is still open.
    GameRun held = run_game(args);
    // Ends the write and with it the lock, so the later run finds the file free.
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    EXPECT_EQ(held.status, 0) << held.output;
    const std::string notice = "Notice: Progress cannot be saved right now.";
    const auto first = held.output.find(notice);
    EXPECT_NE(first, std::string::npos) << held.output;
    // Looks again from one past the first hit, so a second notice would be found. The first check
    // doesn't stop the test, but with no hit npos + 1 wraps to 0 and this search finds nothing
    // either.
    EXPECT_EQ(held.output.find(notice, first + 1), std::string::npos) << "once: " << held.output;

    GameRun later = run_game(args); // the file free again: nothing was lost
    EXPECT_EQ(later.output.find(notice), std::string::npos) << later.output;
    sqlite3_open((data / "preferences.db").c_str(), &db);
    std::string coins;
    // The callback runs once per row and gets a NULL value as a null pointer, hence the guard.
    // With no row at all coins stays empty and the last check fails.
    sqlite3_exec(db, "SELECT value FROM preferences WHERE key = 'coins'",
                 [](void* out, int, char** values, char**) {
                     *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                     // Any other value would make sqlite3_exec stop with an error.
                     return 0;
                 },
                 &coins, nullptr);
    sqlite3_close(db);
    // Neither the run that was locked out nor the one after it may have replaced the stored number
    // with a default.
    EXPECT_EQ(coins, "750");
}

TEST(Cli, HelpListsTheOptions) {
    GameRun r = run_game("--help");
    EXPECT_EQ(r.status, 0);
    for (const char* opt : {"--headless", "--scene", "--frames", "--dt", "--seed", "--data-dir", "--help"})
        EXPECT_NE(r.output.find(opt), std::string::npos) << opt;
}

TEST(Cli, HeadlessRunCreatesTheDefaultSaveWithItsDigestAndALogFile) {
    testsupport::TempDir dir;
    GameRun r = run_game("--headless --scene EngineTest --frames 5 --data-dir " + dir.path().string());
    ASSERT_EQ(r.status, 0) << r.output;

    std::ifstream in(dir.path() / "SavedGame.json");
    ASSERT_TRUE(in) << r.output;
    std::stringstream text;
    text << in.rdbuf();
    // The ordered type keeps the members in the order of the file. The plain one sorts them by
    // name, so the text dumped below, and with it the digest, could differ.
    auto saved = nlohmann::ordered_json::parse(text.str());
    EXPECT_EQ(saved["Level"], 1);
    EXPECT_EQ(saved["Modes"], 2);
    EXPECT_EQ(saved["Notified"], false);

    // The digest covers the same record with an empty digest member.
    auto hash_free = saved;
    // Assigning to a member that exists keeps its place, so the dump differs from the saved record
    // in this one value.
    hash_free["hashOfSaveData"] = "";
    // The four-space indent is part of the hashed text: another layout of the same record gives
    // another digest.
    EXPECT_EQ(saved["hashOfSaveData"], device::sha256_hex(hash_free.dump(4)));

    EXPECT_TRUE(std::filesystem::exists(dir.path() / "logs" / "ironconvoy.log"));
    EXPECT_NE(r.output.find("New Game Creation Successful --> "), std::string::npos) << r.output;
}

TEST(Cli, KeepsTheLogsOfTheLastFewRuns) {
    testsupport::TempDir dir;
    // Two runs more than are kept, all in one data directory, so old logs have to be removed for
    // the count below to hold.
    for (int i = 0; i < 7; ++i)
        ASSERT_EQ(run_game("--headless --scene EngineTest --frames 1 --data-dir " + dir.path().string()).status, 0);
    int logs = 0;
    // Counts only files ending in .log, so anything else in the directory makes no difference.
    for (auto& e : std::filesystem::directory_iterator(dir.path() / "logs")) logs += e.path().extension() == ".log";
    EXPECT_EQ(logs, 5);
}

} // namespace
