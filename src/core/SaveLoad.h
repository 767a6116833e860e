#pragma once
// Writes the current SaveData record to "SavedGame.json" in the data directory and reads
// it back, throwing away a file whose content was changed outside the game.
//
// Every write replaces the file atomically and first copies the previous good save to
// "SavedGame.json.bak", so a crash at any moment leaves a whole save file behind. A file
// that cannot be read or parsed is copied aside under a free ".broken" name and replaced
// by the backup when the backup's digest holds, else by the defaults. A missing file is a
// new game, backup or not, and a backup found beside it is set aside (".stale") so it can
// never bring the earlier game back. A file that parses but fails its digest is reset to
// the defaults without looking at the backup: that is how the game answers edited
// progress. Values of a good file outside what the game can play (a level counter of 0, a
// mode of -1) are held to the nearest playable value and logged.

#include <string>

#include "core/SaveData.h"

class SaveLoad {
public:
    static constexpr int kModeCount = 5;
    static std::string GetSavePath();
    static std::string GetBackupPath();

    // A copy of SaveData::Instance with an empty hashOfSaveData: what the digest covers.
    // Defaults when there is no current record.
    static SaveData SaveObjectCreator();
    // The pretty-printed JSON text of SaveObjectCreator().
    static std::string SaveObjectJSON();
    // SHA-256 of the UTF-8 bytes of `saveContent`, as 64 lowercase hexadecimal digits.
    static std::string HashGenerator(const std::string& saveContent);

    // Stamps the current record with its digest and writes it. Needs a current record.
    // True when the main file now holds it; false when the write failed (the progress is
    // kept in memory, the first failure of a run of them logged) or there is no record.
    static bool SaveProgress();
    // Fills the current record from the file, or writes the file when there is none.
    // Always returns with a usable current record (created when missing).
    static void LoadProgress();
    // Deletes the save file and its backup if they exist; the record in memory stays.
    static void DeleteProgress();
};
