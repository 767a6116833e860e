/*
 * Tests the store that keeps named integers in an SQLite file, and the process-wide store behind
 * device::preferences(). The cases cover plain round trips, damaged files, paths that cannot be
 * opened, files locked by another connection and values too wide for an int. Tests prepare the
 * awkward files by writing raw bytes or by using sqlite3 directly, then open them through
 * PreferenceStore. Results are mostly read back after a reopen or through a second store, so they
 * show what reached the file, and the captured log shows how often the player's trouble was
 * reported.
 */
#include "platform/device/preference_store.h"

#include <sqlite3.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

using device::PreferenceStore;
using engine::LogLevel;

// Reads in binary so that contents can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string read_file(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces whatever the file held. The temporary stream closes at the end of the statement, so the
// bytes are written out before the caller opens the file.
void write_file(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Adds the outcome of the test, 0 or 1, for each record; the same text logged at another level
// does not count.
int warnings_containing(const engine::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& r : log.records())
        n += r.level == LogLevel::Warning && r.text.find(fragment) != std::string::npos;
    return n;
}

// The store is declared last and so destroyed first, while its folder and the log capture still
// exist. `file` is built from `dir` and must follow it.
class PreferenceStoreTest : public ::testing::Test {
protected:
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / "preferences.db";
    engine::LogCapture log;
    PreferenceStore store;
};

TEST_F(PreferenceStoreTest, ValuesReadBackBeforeAndAfterReopen) {
    struct Case {
        std::string key;
        int value;
    };
    // Keys differing only in case or by a suffix are distinct; quotes and SQL in a key are
    // plain text.
    const std::vector<Case> cases = {
        {"coins", 250},
        {"Coins", -3},
        {"Currentlevel", 4},
        {"Currentlevelsss", 100},
        {"Game Type", 2},
        {"Gun1", 1},
        {"it's \"quoted\"", INT_MAX},
        {"x'); DROP TABLE preferences; --", INT_MIN},
        {"Gepäck ✓", 0},
        {"", 9},
    };
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.backing(), PreferenceStore::Backing::File);
    for (const Case& c : cases) {
        // Earlier cases are already stored at this point, so a key wrongly matched to one of them,
        // such as "Coins" to "coins", would show up here as present.
        EXPECT_FALSE(store.has_key(c.key)) << c.key;
        // 77 is the value of no case, so getting it back means the key was absent and the fallback
        // was used.
        EXPECT_EQ(store.get_int(c.key, 77), 77) << c.key;
        store.set_int(c.key, c.value);
        EXPECT_TRUE(store.has_key(c.key)) << c.key;
        EXPECT_EQ(store.get_int(c.key, 77), c.value) << c.key;
    }
    store.set_int("coins", 300); // overwrite
    store.close();
    // A closed store answers as if it were empty, though the value is still in the file.
    EXPECT_FALSE(store.has_key("coins"));

    ASSERT_TRUE(store.open(file));
    for (const Case& c : cases) {
        // Only "coins" was overwritten after the loop, so it alone differs from its case.
        int expected = c.key == "coins" ? 300 : c.value;
        EXPECT_TRUE(store.has_key(c.key)) << c.key;
        EXPECT_EQ(store.get_int(c.key, 77), expected) << c.key;
    }
    EXPECT_FALSE(store.has_key("Gun2"));
    EXPECT_TRUE(log.records().empty());
}

// Neither store is closed in between, so set_int must have committed the value by the time it
// returns.
TEST_F(PreferenceStoreTest, WritesAreVisibleToAnotherConnectionAtOnce) {
    ASSERT_TRUE(store.open(file));
    store.set_int("SelectedGun", 5);
    PreferenceStore other;
    ASSERT_TRUE(other.open(file));
    EXPECT_EQ(other.get_int("SelectedGun", 0), 5);
}

// Writes a store with enough keys to span several pages and returns its bytes.
std::string valid_store_bytes(const std::filesystem::path& file) {
    // The store is closed before its bytes are read, because SQLite may keep recent pages in a
    // side file while a connection is open. The file is then removed, leaving only the returned
    // copy.
    PreferenceStore s;
    s.open(file);
    for (int i = 0; i < 600; ++i) s.set_int("Key number " + std::to_string(i), i);
    s.close();
    std::string bytes = read_file(file);
    std::filesystem::remove(file);
    return bytes;
}

// Builds a sound SQLite file whose "preferences" table has a single "name" column. Only the layout
// is wrong, so a check of the file format alone would accept it.
std::string foreign_database_bytes(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE preferences (name TEXT)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::string bytes = read_file(file);
    std::filesystem::remove(file);
    return bytes;
}

TEST_F(PreferenceStoreTest, BrokenFileIsMovedAsideAndReplacedByAWorkingStore) {
    std::string valid = valid_store_bytes(dir.path() / "valid.db");
    // The cuts below need this size. Half of more than 16,384 bytes keeps over 8,192, so the
    // header survives and only later pages are missing; the overwritten case replaces bytes 8,192
    // to 12,287 and still has a valid tail to append.
    ASSERT_GT(valid.size(), 4 * 4096u);
    struct Case {
        const char* name;
        std::string bytes;
        // False only for the empty file: SQLite takes a file of zero length as a new database, so
        // there is nothing to set aside or warn about.
        bool moved_aside;
    };
    const std::vector<Case> cases = {
        {"garbage", std::string(3000, '\x5a') + "not a database", true},
        {"truncated header", valid.substr(0, 60), true},
        {"truncated pages", valid.substr(0, valid.size() / 2), true},
        {"overwritten page", valid.substr(0, 2 * 4096) + std::string(4096, '\xff') +
                                 valid.substr(3 * 4096), true},
        {"another table layout", foreign_database_bytes(dir.path() / "foreign.db"), true},
        {"empty file", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        write_file(file, c.bytes);
        const std::filesystem::path aside = dir.path() / "preferences.db.corrupt";

        EXPECT_TRUE(store.open(file));
        EXPECT_EQ(store.backing(), PreferenceStore::Backing::File);
        // The damaged copies of the valid store once held this key; its absence shows that the
        // replacement starts empty instead of salvaging part of the old content.
        EXPECT_FALSE(store.has_key("Key number 1"));
        EXPECT_EQ(warnings_containing(log, file.string() + " is not a valid database"),
                  c.moved_aside ? 1 : 0);
        ASSERT_EQ(std::filesystem::exists(aside), c.moved_aside);
        if (c.moved_aside) {
            EXPECT_TRUE(read_file(aside) == c.bytes) << "the aside file differs";
        }

        // Writing, closing and reopening shows that the replacement is a lasting file and that the
        // next open accepts it.
        store.set_int("coins", 40);
        store.close();
        ASSERT_TRUE(store.open(file));
        EXPECT_EQ(store.get_int("coins", 0), 40);
        store.close();

        // Both files go before the next case. An aside file left behind would push the next one to
        // a numbered name, and the check on `aside` would look at the wrong bytes.
        std::filesystem::remove(file);
        std::filesystem::remove(aside);
    }
}

// An earlier aside file is never overwritten: the older bytes stay under the plain name and the
// new ones go to the name ending in ".1".
TEST_F(PreferenceStoreTest, AsideNameTakesANumberWhenTheFirstIsTaken) {
    write_file(dir.path() / "preferences.db.corrupt", "older");
    write_file(file, std::string(1000, 'g'));
    EXPECT_TRUE(store.open(file));
    EXPECT_EQ(read_file(dir.path() / "preferences.db.corrupt"), "older");
    EXPECT_TRUE(read_file(dir.path() / "preferences.db.corrupt.1") == std::string(1000, 'g'));
}

TEST_F(PreferenceStoreTest, UnopenableFileLeavesAStoreInMemory) {
    write_file(dir.path() / "plain", "a file where a directory should be");
    // A path that runs through a plain file cannot be opened or created, whatever rights the user
    // running the test has.
    const std::filesystem::path unreachable = dir.path() / "plain" / "preferences.db";

    EXPECT_FALSE(store.open(unreachable));
    EXPECT_EQ(store.backing(), PreferenceStore::Backing::Memory);
    EXPECT_EQ(warnings_containing(log, unreachable.string() + " cannot be opened"), 1);
    // From here the store in memory must behave like one on file: fallback for an absent key, then
    // the written value.
    EXPECT_EQ(store.get_int("coins", 3), 3);
    store.set_int("coins", 8);
    EXPECT_EQ(store.get_int("coins", 3), 8);
    EXPECT_TRUE(store.has_key("coins"));
}

// Another process's connection holding a write transaction open, as an sqlite3 shell does
// between BEGIN and COMMIT.
class ForeignWriter {
public:
    // The journal mode is set first, since SQLite does not change it inside a transaction. The
    // insert needs the "preferences" table, so a PreferenceStore must have created the file
    // beforehand.
    ForeignWriter(const std::filesystem::path& file, const char* journal_mode, const char* begin) {
        sqlite3_open(file.c_str(), &db_);
        sqlite3_exec(db_, (std::string("PRAGMA journal_mode = ") + journal_mode).c_str(), nullptr, nullptr, nullptr);
        EXPECT_EQ(sqlite3_exec(db_, begin, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
        // In a rollback journal an exclusive lock is taken by the first write.
        sqlite3_exec(db_, "INSERT OR REPLACE INTO preferences VALUES ('other', 1)", nullptr, nullptr, nullptr);
    }
    ~ForeignWriter() { release(); }
    // Commits and closes, which frees the file for others. Clearing db_ lets a test release early
    // and the destructor call this again without effect.
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

TEST_F(PreferenceStoreTest, AStoreHeldByAnotherProcessKeepsTheStoredValuesAndWritesChangesLater) {
    const struct {
        const char* journal_mode;
        const char* begin;
        bool values_readable; // a write-ahead log lets readers in past a writer
    } cases[] = {
        {"WAL", "BEGIN IMMEDIATE", true},
        {"DELETE", "BEGIN EXCLUSIVE", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journal_mode);
        std::filesystem::remove(file);
        {
            // Scoped so that this connection is closed before the writer opens: SQLite cannot
            // leave write-ahead logging while another connection has the file open.
            PreferenceStore first;
            ASSERT_TRUE(first.open(file));
            first.set_ints({{"coins", 500}, {"Gun3", 1}});
        }
        ForeignWriter writer(file, c.journal_mode, c.begin);
        // A capture for this case alone, so the single warning expected below is counted per
        // journal mode.
        engine::LogCapture held_log;
        PreferenceStore s;
        // Set before open, which may itself meet the lock; each blocked attempt then gives up
        // after a short wait.
        s.set_busy_timeout_ms(50);
        s.open(file);
        // Under the exclusive lock the stored 500 cannot be read, so nothing is claimed about it
        // in that case.
        if (c.values_readable) {
            EXPECT_EQ(s.get_int("coins", 0), 500);
        }

        s.set_ints({{"coins", 650}, {"Gun4", 1}}); // a purchase while the file is held
        s.set_int("SelectedGun", 4);
        EXPECT_TRUE(s.saving_blocked());
        // The unwritten change already counts for reads in this store, although the file still
        // holds 500.
        EXPECT_EQ(s.get_int("coins", 0), 650);
        EXPECT_FALSE(s.retry_pending(true));
        EXPECT_EQ(warnings_containing(held_log, file.string()), 1) << "told once, not at every write";

        writer.release();
        // With the lock gone, one retry writes everything that was waiting and reports success,
        // and the store remains backed by the file.
        EXPECT_TRUE(s.retry_pending(true));
        EXPECT_FALSE(s.saving_blocked());
        EXPECT_EQ(s.backing(), PreferenceStore::Backing::File);
        PreferenceStore later;
        ASSERT_TRUE(later.open(file));
        // The file now combines both sessions: "coins" went from 500 to 650, "Gun3" was never
        // touched while the file was held and must survive, and the last two come from the waiting
        // changes.
        for (auto [key, value] : {std::pair{"coins", 650}, {"Gun3", 1}, {"Gun4", 1}, {"SelectedGun", 4}})
            EXPECT_EQ(later.get_int(key, -1), value) << key;
    }
}

// The game makes its last attempt before it closes a store; what is still unwritten then is
// dropped, so that neither the same file reopened later nor another file gets it.
TEST_F(PreferenceStoreTest, ClosingDropsUnwrittenChangesAndTheNextStoreWritesAtOnce) {
    {
        PreferenceStore first;
        ASSERT_TRUE(first.open(file));
        first.set_int("coins", 500);
    }
    const std::filesystem::path other = dir.path() / "other.db";
    // The same store object is used for both passes, first reopening the held file and then a
    // different one, as leftovers could leak into either.
    for (const auto& next : {file, other}) {
        SCOPED_TRACE(next.string());
        {
            // The store closes inside this block, before the writer's destructor frees the file,
            // so the 900 has no chance to be written on the way out.
            ForeignWriter writer(file, "WAL", "BEGIN IMMEDIATE");
            store.set_busy_timeout_ms(50);
            store.open(file);
            store.set_int("coins", 900); // cannot reach the held file
            ASSERT_TRUE(store.saving_blocked());
            store.close();
        }
        EXPECT_FALSE(store.saving_blocked());
        ASSERT_TRUE(store.open(next));
        store.set_int("Gun2", 1); // written at once, not queued behind the other file's change
        EXPECT_FALSE(store.saving_blocked());
        store.close();

        PreferenceStore check;
        ASSERT_TRUE(check.open(next));
        EXPECT_EQ(check.get_int("Gun2", 0), 1);
        // The original file keeps the 500 from the start and the other never had the key, so it
        // gives the fallback 0. A 900 in either would be the dropped change.
        EXPECT_EQ(check.get_int("coins", 0), next == file ? 500 : 0);
    }
}

TEST_F(PreferenceStoreTest, AValueBeyond32BitsIsHeldAtTheNearestEndAndLogged) {
    {
        PreferenceStore first;
        ASSERT_TRUE(first.open(file));
        first.set_int("coins", 1);
    }
    // Written through sqlite3 directly because set_int takes an int and could not pass such
    // values.
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    // These are 2^32 + 100 and its negative. Cutting them to 32 bits would give 100 and -100,
    // which look like ordinary amounts, so the test tells holding at the limit from wrapping
    // round.
    sqlite3_exec(db, "UPDATE preferences SET value = 4294967396 WHERE key = 'coins';"
                     "INSERT INTO preferences VALUES ('debt', -4294967396)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_TRUE(store.open(file));
    EXPECT_EQ(store.get_int("coins", 0), INT_MAX);
    EXPECT_EQ(store.get_int("debt", 0), INT_MIN);
    EXPECT_EQ(warnings_containing(log, "beyond 32 bits"), 2);
}

// Covers the one store shared by the process. It outlives a test, so it is reset before each one,
// and again afterwards before the data directory is cleared.
class ProcessPreferencesTest : public ::testing::Test {
protected:
    void SetUp() override { device::reset_preferences(); }
    void TearDown() override {
        device::reset_preferences();
        device::set_data_directory({});
    }
    testsupport::TempDir dir;
    engine::LogCapture log;
};

TEST_F(ProcessPreferencesTest, OpensInTheDataDirectoryOnFirstUseAndAgainAfterReset) {
    device::set_data_directory(dir.path() / "first");
    device::preferences().set_int("coins", 120);
    // Nothing in the test creates "first", so the first use has to make the folder as well as the
    // file.
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "first" / "preferences.db"));
    device::reset_preferences();
    EXPECT_EQ(device::preferences().get_int("coins", 0), 120);

    device::set_data_directory(dir.path() / "second");
    // The reset after the move makes the next use open a store in the new directory, where the 120
    // coins of the first are not found.
    device::reset_preferences();
    EXPECT_FALSE(device::preferences().has_key("coins"));
}

TEST_F(ProcessPreferencesTest, UnusableDataDirectoryKeepsTheGameGoingInMemory) {
    write_file(dir.path() / "plain", "x");
    device::set_data_directory(dir.path() / "plain" / "data");
    // The data directory would lie beneath a plain file, so the store falls back to memory. The
    // three uses must share that one store, or the value would be lost and the warning repeated.
    device::preferences().set_int("Muted", 1);
    EXPECT_EQ(device::preferences().get_int("Muted", 0), 1);
    EXPECT_EQ(device::preferences().backing(), PreferenceStore::Backing::Memory);
    // Logged once, not at every use.
    EXPECT_EQ(warnings_containing(log, "cannot be opened"), 1);
}

} // namespace
