/*
 * Exercises saving, loading and deleting progress on real files, from the record in memory to the
 * save file, its backup and the copies set aside. Most cases save through SaveLevel, damage or
 * remove a file, put a fresh record in SaveData::Instance and load, then compare the record, the
 * directory and the log. Two outcomes are kept apart throughout: a readable file whose digest does
 * not match resets progress, while a file that cannot be used is kept aside and replaced from a
 * good backup. The record is shared, so what a case leaves in it carries into its next save.
 */
#include <algorithm>
#include <cctype>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/SaveDataJson.h"
#include "core/SaveLoad.h"
#include "save_test_fixture.h"

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// The two reset warnings are told apart on purpose: the first is for a record that reads well but
// fails its digest, the second for a file that cannot be used when the backup cannot replace it.
constexpr const char* kModified = "Save file modification detected, Resetting your progress !";
constexpr const char* kUnreadable = "Save file unreadable and no good backup, Resetting your progress !";

// What a load leaves in memory after a new game or a reset: the default values plus the digest
// that saving them produces, since the comparison takes in hashOfSaveData as well.
SaveData Defaults() {
    SaveData d;
    d.hashOfSaveData = kDefaultDigest;
    return d;
}

// A record with progress that a test can recognise after a load.
void SaveLevel(int level) {
    SaveData::Instance->Level = level;
    SaveData::Instance->Modes = 3;
    SaveData::Instance->Notified = true;
    // Calling this twice in one directory leaves the second record in the save file and the first
    // in the backup, which is how the cases below get a backup.
    SaveLoad::SaveProgress();
}

// Recomputes the digest the way a save does: over the record's own text with hashOfSaveData
// emptied, never over the bytes of the file. A non-empty result from Fill means the text could not
// be read into a record, which counts as a failed digest.
bool DigestHolds(const std::string& fileText) {
    SaveData record;
    if (SaveDataJson::Fill(record, fileText)) return false;
    SaveData hashFree = record;
    hashFree.hashOfSaveData.clear();
    return SaveLoad::HashGenerator(SaveDataJson::ToText(hashFree)) == record.hashOfSaveData;
}

// Finds ".broken" anywhere in the name, so numbered copies and a backup set aside are listed too.
// Sorted, because directory iteration has no fixed order and callers compare whole lists.
std::vector<std::string> KeptAside(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".broken") != std::string::npos)
            names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST_F(SaveFileTest, FirstStartWritesTheDefaultsWithTheirDigest) {
    SaveLoad::LoadProgress();

    EXPECT_EQ(ReadText(MainPath()), kDefaultFileText);
    EXPECT_EQ(*SaveData::Instance, Defaults());
    EXPECT_EQ(log_.count(engine::LogLevel::Info,
                         "New Game Creation Successful --> " + MainPath().string()),
              1);
    EXPECT_EQ(log_.count_containing("Game Load Successful"), 0);
    EXPECT_FALSE(fs::exists(BackupPath())); // nothing existed to back up
}

TEST_F(SaveFileTest, TheDigestCoversTheHashFreeCopy) {
    SaveData::Instance->hashOfSaveData = "stale";
    EXPECT_EQ(SaveLoad::SaveObjectCreator().hashOfSaveData, "");
    EXPECT_EQ(SaveLoad::HashGenerator(SaveLoad::SaveObjectJSON()), kDefaultDigest);
    EXPECT_EQ(SaveData::Instance->hashOfSaveData, "stale"); // the copy leaves the record alone
}

TEST_F(SaveFileTest, SavedProgressLoadsBack) {
    // Set before SaveLevel, which changes only Level, Modes and Notified and writes the rest as it
    // stands.
    SaveData::Instance->Level2 = 4;
    SaveData::Instance->Coins = 250;
    SaveLevel(7);
    // Copied after the save, so the digest is compared along with the values.
    SaveData saved = *SaveData::Instance;

    // A fresh record, so the values checked below can only have come from the file.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();

    EXPECT_EQ(*SaveData::Instance, saved);
    EXPECT_EQ(log_.count(engine::LogLevel::Info, "Game Load Successful --> " + MainPath().string()), 1);
    EXPECT_EQ(log_.count(kModified), 0);
}

TEST_F(SaveFileTest, ModifiedFilesResetProgressWithoutTouchingTheBackup) {
    struct Case {
        const char* name;
        std::function<std::string(std::string)> tamper;
    };
    // Each entry leaves valid JSON that no longer carries the right digest. The first replaces the
    // 11 characters of the Level2 member, which SaveLevel leaves at 1, so the file differs in a
    // single digit.
    const Case cases[] = {
        {"value edited", [](std::string t) { return t.replace(t.find("\"Level2\": 1"), 11, "\"Level2\": 5"); }},
        {"digest in uppercase",
         [](std::string t) {
             Json j = Json::parse(t);
             std::string digest = j["hashOfSaveData"];
             // The digest has the same hexadecimal value in capitals, but it is compared as text,
             // so it must not match.
             for (char& c : digest) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
             j["hashOfSaveData"] = digest;
             return j.dump(4);
         }},
        {"digest missing",
         [](std::string t) {
             Json j = Json::parse(t);
             // With no digest in the file the fresh record's empty one stays, and that matches no
             // computed digest.
             j.erase("hashOfSaveData");
             return j.dump(4);
         }},
        {"digest of the file bytes",
         [](std::string t) {
             Json j = Json::parse(t);
             // A digest over the file's text includes the old hashOfSaveData member and the
             // layout, whereas the expected one covers the hash-free record.
             j["hashOfSaveData"] = SaveLoad::HashGenerator(t);
             return j.dump(4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDirectory(Root() / c.name);
        log_.clear();
        SaveLevel(5);
        SaveLevel(6); // leaves a good backup holding level 5
        WriteText(MainPath(), c.tamper(ReadText(MainPath())));

        SaveData::Instance = std::make_shared<SaveData>();
        SaveLoad::LoadProgress();

        // The good backup holds level 5, so getting the defaults here shows that an edited file is
        // not answered by restoring it.
        EXPECT_EQ(*SaveData::Instance, Defaults());
        EXPECT_EQ(ReadText(MainPath()), kDefaultFileText);
        EXPECT_EQ(log_.count(engine::LogLevel::Warning, kModified), 1);
        EXPECT_EQ(log_.count(engine::LogLevel::Info, "Game Load Successful --> " + MainPath().string()), 1);
        EXPECT_FALSE(fs::exists(BackupPath())); // deleted with the file, never restored
        // Only unusable files are set aside; an edited one is simply replaced.
        EXPECT_TRUE(KeptAside(data_).empty());
    }
}

TEST_F(SaveFileTest, LayoutChangesAreAccepted) {
    struct Case {
        const char* name;
        std::function<std::string(const Json&)> relayout;
    };
    // Each entry changes the text of the file but none of the values a record takes from it. The
    // digest is recomputed from the record, so all of them must still pass.
    const Case cases[] = {
        {"compact", [](const Json& j) { return j.dump(); }},
        {"two-space indent with trailing newline", [](const Json& j) { return j.dump(2) + "\n"; }},
        {"members reversed",
         [](const Json& j) {
             // Json is the ordered variant, which writes members in the order they were inserted;
             // inserting them from the back therefore really reverses the file.
             std::vector<std::pair<std::string, Json>> members;
             for (const auto& item : j.items()) members.emplace_back(item.key(), item.value());
             Json reversed = Json::object();
             for (auto it = members.rbegin(); it != members.rend(); ++it) reversed[it->first] = it->second;
             return reversed.dump(4);
         }},
        {"unknown member added",
         [](const Json& j) {
             Json extended = j;
             // The record has no such member, so it plays no part in the recomputed digest.
             extended["Bonus"] = 99;
             return extended.dump(4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseDirectory(Root() / c.name);
        log_.clear();
        SaveLevel(9);
        const SaveData saved = *SaveData::Instance;
        WriteText(MainPath(), c.relayout(Json::parse(ReadText(MainPath()))));

        SaveData::Instance = std::make_shared<SaveData>();
        SaveLoad::LoadProgress();

        EXPECT_EQ(*SaveData::Instance, saved);
        EXPECT_EQ(log_.count(kModified), 0);
    }
}

TEST_F(SaveFileTest, AbsentMembersKeepTheCurrentValue) {
    SaveLevel(3); // Coins stays 0
    Json j = Json::parse(ReadText(MainPath()));
    // The record in memory is deliberately not replaced in this case: a member absent from the
    // file leaves the field as it was before the load.
    j.erase("Coins");
    WriteText(MainPath(), j.dump(4));

    SaveLoad::LoadProgress(); // Coins 0 in memory reproduces the saved digest

    EXPECT_EQ(SaveData::Instance->Level, 3);
    EXPECT_EQ(log_.count(kModified), 0);
}

TEST_F(SaveFileTest, UnusableFilesAreKeptAsideAndReplacedByAGoodBackup) {
    // One way of making the save file unusable. The reason is matched directly after "is unusable:
    // ", so it has to be the start of the explanation, not just any part of it.
    struct Breaker {
        const char* name;
        const char* reason; // part of the warning
        std::function<void(const fs::path&)> apply;
    };
    // The entries range from text that does not parse, through valid JSON of the wrong shape, to
    // files that cannot be read. The oversized one adds 2097152 spaces to a good save: that is
    // still valid JSON, so only the limit of 1048576 bytes can reject it.
    const Breaker breakers[] = {
        {"not JSON", "not valid JSON", [](const fs::path& p) { WriteText(p, "{\"Level\": 6,"); }},
        {"empty", "not valid JSON", [](const fs::path& p) { WriteText(p, ""); }},
        {"array", "not a JSON object", [](const fs::path& p) { WriteText(p, "[1, 2]"); }},
        {"wrong type", "member \"Level\" is not an integer",
         [](const fs::path& p) {
             Json j = Json::parse(ReadText(p));
             j["Level"] = "6";
             WriteText(p, j.dump(4));
         }},
        {"out of range", "member \"Coins\" is out of range",
         [](const fs::path& p) {
             Json j = Json::parse(ReadText(p));
             // 4294967296 is 2 to the power of 32; cut down to 32 bits it would become 0, a
             // believable number of coins, so the range has to be checked before the value is
             // stored.
             j["Coins"] = 4294967296LL;
             WriteText(p, j.dump(4));
         }},
        {"nested a million deep", "not valid JSON (nested deeper than 128 levels)",
         [](const fs::path& p) { WriteText(p, std::string(1000000, '[')); }},
        {"larger than any save", "cannot read: larger than 1048576 bytes",
         [](const fs::path& p) { WriteText(p, ReadText(p) + std::string(2 << 20, ' ')); }},
        {"unreadable", "cannot read",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directory(p); // reading a directory fails even for root
         }},
    };
    // Good and Modified both parse; Modified fails only its digest. The distinction matters below,
    // where only the NotJson backup is set aside.
    enum class Backup { Good, Absent, NotJson, Modified };
    struct BackupCase {
        const char* name;
        Backup state;
    };
    const BackupCase backups[] = {
        {"good backup", Backup::Good},
        {"no backup", Backup::Absent},
        {"backup not JSON", Backup::NotJson},
        {"backup modified", Backup::Modified},
    };

    // Eight breakers times four backup states give 32 runs, each in its own numbered directory so
    // that no file set aside in one run is seen by the next.
    int n = 0;
    for (const Breaker& b : breakers) {
        for (const BackupCase& k : backups) {
            SCOPED_TRACE(std::string(b.name) + ", " + k.name);
            UseDirectory(Root() / std::to_string(n++));
            SaveLevel(5);
            SaveLevel(6); // backup: level 5
            // The backup is spoiled after both saves, since another save would write a new one.
            if (k.state == Backup::Absent) fs::remove(BackupPath());
            if (k.state == Backup::NotJson) WriteText(BackupPath(), "garbage");
            if (k.state == Backup::Modified) {
                Json j = Json::parse(ReadText(BackupPath()));
                // The digest is left as it was for level 5, so the backup reads well but does not
                // hold.
                j["Level"] = 50;
                WriteText(BackupPath(), j.dump(4));
            }
            b.apply(MainPath());
            // Cleared after the setup, so the counts below cover the load alone.
            log_.clear();

            SaveData::Instance = std::make_shared<SaveData>();
            SaveLoad::LoadProgress();

            EXPECT_EQ(log_.count_containing("Save file " + MainPath().string() + " is unusable: " +
                                            b.reason),
                      1);
            // The broken save file is kept whatever the backup's state. The names are in sorted
            // order, as KeptAside returns them: ".bak" comes before ".broken".
            std::vector<std::string> expectedAside = {"SavedGame.json.broken"};
            if (k.state == Backup::NotJson)
                expectedAside = {"SavedGame.json.bak.broken", "SavedGame.json.broken"};
            EXPECT_EQ(KeptAside(data_), expectedAside);

            const std::string mainText = ReadText(MainPath());
            // Whichever way the load went, it has to leave a correctly signed file behind, or the
            // next start would fail again.
            EXPECT_TRUE(DigestHolds(mainText));
            if (k.state == Backup::Good) {
                // Level 5 comes from the save before the broken one, so the player loses one save;
                // Notified shows that the rest of the record came back with it.
                EXPECT_EQ(SaveData::Instance->Level, 5);
                EXPECT_TRUE(SaveData::Instance->Notified);
                EXPECT_EQ(log_.count(kModified), 0);
                EXPECT_EQ(log_.count("Save file restored from backup --> " + BackupPath().string()), 1);
            } else {
                EXPECT_EQ(*SaveData::Instance, Defaults());
                EXPECT_EQ(mainText, kDefaultFileText);
                // An unreadable file is not an edited one.
                EXPECT_EQ(log_.count(kModified), 0);
                EXPECT_EQ(log_.count(engine::LogLevel::Warning, kUnreadable), 1);
            }
            EXPECT_EQ(log_.count("Game Load Successful --> " + MainPath().string()), 1);
        }
    }
}

TEST_F(SaveFileTest, EachWriteKeepsThePreviousFileAsBackup) {
    SaveLevel(2);
    const std::string first = ReadText(MainPath());
    // The first save finds no earlier file, so there is nothing to keep.
    EXPECT_FALSE(fs::exists(BackupPath()));

    SaveLevel(3);
    // Compared as whole text, so the backup has to be the earlier file unchanged, with its own
    // digest.
    EXPECT_EQ(ReadText(BackupPath()), first);
    const std::string second = ReadText(MainPath());

    SaveLevel(4);
    EXPECT_EQ(ReadText(BackupPath()), second);
    // The temporary names must be gone after a completed save, for the backup as well as the save
    // file.
    EXPECT_FALSE(fs::exists(MainPath().string() + ".tmp"));
    EXPECT_FALSE(fs::exists(BackupPath().string() + ".tmp"));
}

TEST_F(SaveFileTest, AMissingFileIsANewGameEvenBesideAGoodBackup) {
    // The main file only goes missing when the player or a reset removed it: start afresh.
    SaveLevel(5);
    SaveLevel(6);
    fs::remove(MainPath());

    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();

    EXPECT_EQ(*SaveData::Instance, Defaults());
    EXPECT_EQ(ReadText(MainPath()), kDefaultFileText);
    EXPECT_EQ(log_.count("New Game Creation Successful --> " + MainPath().string()), 1);

    // The earlier game's backup is set aside, not left to come back when the new file breaks.
    EXPECT_FALSE(fs::exists(BackupPath()));
    EXPECT_TRUE(fs::exists(BackupPath().string() + ".stale"));
    WriteText(MainPath(), "{\"Level\": 1,");
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    EXPECT_EQ(*SaveData::Instance, Defaults());
}

TEST_F(SaveFileTest, AGoodSaveWithUnplayableValuesIsHeldToPlayableOnesAndLogged) {
    // Pairs a stored value with the one a load should give. Level and level5 are raised to at
    // least 1, with 250 left alone, and Modes is held between 1 and 5, so 9 becomes 5 and -1
    // becomes 1.
    const struct {
        const char* member;
        int stored;
        int played;
    } cases[] = {
        {"Level", 0, 1},    {"Level", -5, 1},  {"Level", 250, 250}, {"level5", 0, 1},
        {"Modes", -1, 1},   {"Modes", 0, 1},   {"Modes", 9, 5},     {"Level2", 7, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + std::to_string(c.stored));
        // Correctly signed: the digest holds for the odd value.
        SaveData odd;
        if (std::string(c.member) == "Level") odd.Level = c.stored;
        if (std::string(c.member) == "Level2") odd.Level2 = c.stored;
        if (std::string(c.member) == "level5") odd.level5 = c.stored;
        if (std::string(c.member) == "Modes") odd.Modes = c.stored;
        *SaveData::Instance = odd;
        SaveLoad::SaveProgress();
        // Drops the lines logged by the save, so a correction counted below was reported by the
        // load.
        log_.clear();

        SaveData::Instance = std::make_shared<SaveData>();
        SaveLoad::LoadProgress();
        const SaveData& r = *SaveData::Instance;
        const int played = std::string(c.member) == "Level"    ? r.Level
                           : std::string(c.member) == "Level2" ? r.Level2
                           : std::string(c.member) == "level5" ? r.level5
                                                               : r.Modes;
        EXPECT_EQ(played, c.played);
        // A correction is logged once, and a value that was already playable is not mentioned.
        EXPECT_EQ(log_.count_containing("Save file member \"" + std::string(c.member) + "\" holds"),
                  c.stored == c.played ? 0 : 1);
        EXPECT_EQ(log_.count(kModified), 0);
    }
}

TEST_F(SaveFileTest, ABrokenFileFoundWhileSavingIsKeptAsideAndNeverBecomesTheBackup) {
    SaveLevel(5);
    SaveLevel(6); // backup: level 5
    const std::string goodBackup = ReadText(BackupPath());
    WriteText(MainPath(), "{\"Level\": 6,");

    // A save normally turns the current file into the backup. Here that would replace the good
    // level 5 backup with the broken text, so the broken file has to be moved aside instead.
    SaveLevel(7);

    EXPECT_EQ(ReadText(BackupPath()), goodBackup);
    EXPECT_EQ(KeptAside(data_), std::vector<std::string>{"SavedGame.json.broken"});
    // Kept byte for byte, so whatever can be recovered from it is still there.
    EXPECT_EQ(ReadText(MainPath().string() + ".broken"), "{\"Level\": 6,");
    EXPECT_TRUE(DigestHolds(ReadText(MainPath())));
}

TEST_F(SaveFileTest, AMissingFileWithAModifiedBackupIsANewGame) {
    SaveLevel(5);
    SaveLevel(6);
    fs::remove(MainPath());
    Json j = Json::parse(ReadText(BackupPath()));
    // Changes the level without renewing the digest, so the backup is readable but does not hold.
    // With the save file gone, that must not turn a new game into a reset or bring level 60 back.
    j["Level"] = 60;
    WriteText(BackupPath(), j.dump(4));

    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();

    EXPECT_EQ(*SaveData::Instance, Defaults());
    EXPECT_EQ(ReadText(MainPath()), kDefaultFileText);
    EXPECT_EQ(log_.count("New Game Creation Successful --> " + MainPath().string()), 1);
}

TEST_F(SaveFileTest, DeleteProgressRemovesFileAndBackupOnly) {
    SaveLevel(5);
    SaveLevel(6);

    // Both files have to go: a backup left behind would still hold the deleted progress.
    SaveLoad::DeleteProgress();

    EXPECT_FALSE(fs::exists(MainPath()));
    EXPECT_FALSE(fs::exists(BackupPath()));
    EXPECT_EQ(SaveData::Instance->Level, 6); // the record in memory stays
}

TEST_F(SaveFileTest, DeleteProgressWithoutAFileDoesNothing) {
    SaveLoad::DeleteProgress();
    // Deleting must not create anything either, and having nothing to delete is not worth a log
    // line.
    EXPECT_TRUE(fs::is_empty(data_));
    EXPECT_TRUE(log_.records().empty());
}

TEST_F(SaveFileTest, ProgressResetFromTheMenuStartsOver) {
    SaveLevel(5);
    SaveLevel(6);

    // The record is dropped before the deletion, so DeleteProgress has to work while
    // SaveData::Instance is null.
    SaveData::Instance.reset();
    SaveLoad::DeleteProgress();
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();

    EXPECT_EQ(*SaveData::Instance, Defaults());
    EXPECT_EQ(ReadText(MainPath()), kDefaultFileText);
}

TEST_F(SaveFileTest, SavingWithoutARecordIsRefused) {
    // With no record there is nothing to write. The save must leave no file and say what is
    // missing, rather than read through the null pointer.
    SaveData::Instance.reset();
    SaveLoad::SaveProgress();
    EXPECT_FALSE(fs::exists(MainPath()));
    EXPECT_EQ(log_.count_containing("create SaveData::Instance first"), 1);
}

TEST_F(SaveFileTest, AFailedWriteIsLogged) {
    // A regular file stands where a parent directory is needed, so the save directory cannot be
    // created or opened, whatever the user's permissions.
    WriteText(data_ / "blocker", "a file where the directory should be");
    device::set_data_directory(data_ / "blocker" / "save");
    SaveLoad::SaveProgress();
    EXPECT_EQ(log_.count_containing("Save file could not be written: "), 1);
}
