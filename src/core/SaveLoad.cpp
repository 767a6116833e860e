#include "core/SaveLoad.h"

#include <algorithm>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>

#include "core/SaveDataJson.h"
#include "platform/device/data_directory.h"
#include "platform/device/digest.h"
#include "platform/device/file_io.h"
#include "platform/engine/log.h"

namespace {

constexpr const char* kFileName = "SavedGame.json";
constexpr const char* kBackupSuffix = ".bak";
constexpr const char* kBrokenSuffix = ".broken";
constexpr const char* kStaleSuffix = ".stale";
// A save is a few hundred bytes; anything much larger is not one, and is not read.
constexpr std::size_t kMaxSaveBytes = 1 << 20;
constexpr const char* kModificationWarning =
    "Save file modification detected, Resetting your progress !";
constexpr const char* kUnreadableWarning =
    "Save file unreadable and no good backup, Resetting your progress !";

bool DigestHolds(const SaveData& record) {
    SaveData hashFree = record;
    hashFree.hashOfSaveData.clear();
    return SaveLoad::HashGenerator(SaveDataJson::ToText(hashFree)) == record.hashOfSaveData;
}

enum class FileState { Missing, Broken, Parsed };

struct SaveFile {
    FileState state = FileState::Missing;
    SaveData record;    // `base` overwritten by the members present, when Parsed
    std::string reason; // why it is Broken
};

SaveFile ReadSaveFile(const std::string& path, const SaveData& base) {
    SaveFile file;
    file.record = base;
    device::FileRead read = device::read_file(path, kMaxSaveBytes);
    if (read.status == device::ReadStatus::Missing) return file;
    file.state = FileState::Broken;
    if (!read.ok()) {
        file.reason = "cannot read: " + read.message;
        return file;
    }
    if (auto error = SaveDataJson::Fill(file.record, read.content)) {
        file.reason = *error;
        return file;
    }
    file.state = FileState::Parsed;
    return file;
}

// Nothing we could not use is ever lost: a copy goes under a free ".broken" name for
// whoever wants to look at it, and the file itself stays until its replacement is whole.
// A file whose bytes cannot even be read is renamed aside instead. False when neither
// worked.
bool KeepAside(const std::string& path, const std::string& reason) {
    device::FileRead read = device::read_file(path, kMaxSaveBytes);
    device::MovedAside kept = read.ok() ? device::copy_aside(path, read.content, kBrokenSuffix)
                                        : device::move_aside(path, kBrokenSuffix);
    if (!kept) {
        engine::log_warning("Save file " + path + " is unusable: " + reason +
                            "; it could not be kept aside: " + kept.message);
        return false;
    }
    engine::log_warning("Save file " + path + " is unusable: " + reason + "; kept aside as " +
                        kept.moved_to.string());
    return true;
}

// The backup's record when it is whole and its digest holds. An unreadable backup is kept
// aside like the main file; one that fails its digest is a modified file and is left to
// the caller's reset.
std::optional<SaveData> UsableBackup(const SaveData& base) {
    const std::string path = SaveLoad::GetBackupPath();
    SaveFile backup = ReadSaveFile(path, base);
    if (backup.state == FileState::Missing) return std::nullopt;
    if (backup.state == FileState::Broken) {
        KeepAside(path, backup.reason);
        return std::nullopt;
    }
    if (!DigestHolds(backup.record)) return std::nullopt;
    return backup.record;
}

void SetAsideStaleBackup() {
    const std::string backup = SaveLoad::GetBackupPath();
    if (device::read_file(backup).status == device::ReadStatus::Missing) return;
    device::MovedAside moved = device::move_aside(backup, kStaleSuffix);
    if (moved)
        engine::log_info("Save backup of an earlier game set aside as " + moved.moved_to.string());
    else if (device::FileResult removed = device::remove_if_exists(backup); !removed)
        engine::log_warning("Save backup of an earlier game could not be set aside: " + removed.message);
}

// A full disk or a read-only folder fails every save of the session: the first failure is
// logged, the rest are not until a save gets through again. Progress lives on in memory.
bool g_write_failure_logged = false;

void WriteFailed(const std::string& what, const std::string& message) {
    if (g_write_failure_logged) return;
    g_write_failure_logged = true;
    engine::log_warning(what + " could not be written: " + message +
                        "; progress is kept in memory until a save succeeds");
}

// Stamps the current record with its digest and replaces the main file with it, atomically.
// True when the file now holds it.
bool WriteCurrentRecord() {
    SaveData& record = *SaveData::Instance;
    record.hashOfSaveData = SaveLoad::HashGenerator(SaveLoad::SaveObjectJSON());
    device::FileResult written =
        device::write_file_atomic(SaveLoad::GetSavePath(), SaveDataJson::ToText(record));
    if (!written) WriteFailed("Save file", written.message);
    else g_write_failure_logged = false;
    return written.ok;
}

void RestoreFromBackup(const SaveData& record) {
    *SaveData::Instance = record;
    WriteCurrentRecord(); // the main file is whole again; the backup stays as it is
    engine::log_info("Save file restored from backup --> " + SaveLoad::GetBackupPath());
}

void ResetProgress(const char* warning) {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::DeleteProgress();
    SaveLoad::SaveProgress();
    engine::log_warning(warning);
}

// Holds a value read from a good save to what the game can play with: level counters
// start at 1 (a 0 would lock every gun); modes are 1 to 5. Logged, so an odd save
// is visible; the file itself is rewritten at the next save.
void HoldToPlayableValues(SaveData& record) {
    auto hold = [](const char* name, int& value, int low, int high) {
        const int held = std::clamp(value, low, high);
        if (held == value) return;
        engine::log_warning("Save file member \"" + std::string(name) + "\" holds " + std::to_string(value) +
                            ", outside what the game plays; playing with " + std::to_string(held));
        value = held;
    };
    hold("Level", record.Level, 1, std::numeric_limits<int>::max());
    hold("Level2", record.Level2, 1, std::numeric_limits<int>::max());
    hold("level3", record.level3, 1, std::numeric_limits<int>::max());
    hold("level4", record.level4, 1, std::numeric_limits<int>::max());
    hold("level5", record.level5, 1, std::numeric_limits<int>::max());
    hold("Modes", record.Modes, 1, SaveLoad::kModeCount);
}

// Copies the good save about to be replaced to the backup, atomically, before the main file
// is touched: at every instant a whole main file exists, and the backup only ever holds a
// save whose digest holds. A main file that is not a good save is kept aside instead.
void BackUpPreviousSave(const std::string& path) {
    SaveFile previous = ReadSaveFile(path, SaveData{});
    if (previous.state == FileState::Missing) return;
    if (previous.state == FileState::Broken) {
        KeepAside(path, previous.reason);
        return;
    }
    if (!DigestHolds(previous.record)) return; // an edited file is no backup
    device::FileRead bytes = device::read_file(path, kMaxSaveBytes);
    device::FileResult copied = device::write_file_atomic(SaveLoad::GetBackupPath(), bytes.content);
    if (!copied) WriteFailed("Save backup", copied.message);
}

} // namespace

std::string SaveLoad::GetSavePath() { return (device::data_directory() / kFileName).string(); }

std::string SaveLoad::GetBackupPath() { return GetSavePath() + kBackupSuffix; }

SaveData SaveLoad::SaveObjectCreator() {
    SaveData copy = SaveData::Instance ? *SaveData::Instance : SaveData{};
    copy.hashOfSaveData.clear();
    return copy;
}

std::string SaveLoad::SaveObjectJSON() { return SaveDataJson::ToText(SaveObjectCreator()); }

std::string SaveLoad::HashGenerator(const std::string& saveContent) {
    return device::sha256_hex(saveContent);
}

bool SaveLoad::SaveProgress() {
    if (!SaveData::Instance) {
        engine::log_error("SaveProgress needs a current record: create SaveData::Instance first");
        return false;
    }
    BackUpPreviousSave(GetSavePath());
    return WriteCurrentRecord();
}

void SaveLoad::LoadProgress() {
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    const std::string path = GetSavePath();
    SaveFile file = ReadSaveFile(path, *SaveData::Instance);

    switch (file.state) {
    case FileState::Missing:
        // A new game, whatever backup may lie beside it: with atomic writes the main file is
        // only missing on a first start, after a progress reset, or when someone removed it,
        // and in each case the player expects to start afresh. An older backup left beside
        // the new game would come back the next time the new file broke, so it goes aside
        // under a name no restore reads.
        engine::log_info("New Game Creation Successful --> " + path);
        SetAsideStaleBackup();
        SaveProgress();
        return;

    case FileState::Parsed:
        if (DigestHolds(file.record)) {
            *SaveData::Instance = file.record;
            HoldToPlayableValues(*SaveData::Instance);
        } else {
            ResetProgress(kModificationWarning);
        }
        engine::log_info("Game Load Successful --> " + path);
        return;

    case FileState::Broken:
        if (!KeepAside(path, file.reason)) {
            // What cannot be kept must not be replaced: play on from the backup or the
            // defaults in memory and leave the files as they are.
            std::optional<SaveData> backup = UsableBackup(*SaveData::Instance);
            SaveData::Instance = std::make_shared<SaveData>(backup ? *backup : SaveData{});
            HoldToPlayableValues(*SaveData::Instance);
            return;
        }
        if (auto backup = UsableBackup(*SaveData::Instance)) {
            RestoreFromBackup(*backup);
            HoldToPlayableValues(*SaveData::Instance);
        } else {
            // Unreadable is not edited: say what happened, then start over as for an edit.
            ResetProgress(kUnreadableWarning);
        }
        engine::log_info("Game Load Successful --> " + path);
        return;
    }
}

void SaveLoad::DeleteProgress() {
    // The backup goes too, and first. Left behind, it would bring the reset progress back
    // the next time the main file turned out broken or missing; removed first, a crash in
    // between leaves the old main file rather than a lone backup.
    for (const std::string& path : {GetBackupPath(), GetSavePath()}) {
        device::FileResult removed = device::remove_if_exists(path);
        if (!removed) engine::log_warning("Save file could not be deleted: " + removed.message);
    }
}
