#include "core/SaveLoad.h"

#include <filesystem>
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
constexpr const char* kModificationWarning =
    "Save file modification detected, Resetting your progress !";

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
    device::FileRead read = device::read_file(path);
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

// Nothing we could not read is ever overwritten: it goes under a free ".broken" name for
// whoever wants to look at it. False when even the rename failed.
bool KeepAside(const std::string& path, const std::string& reason) {
    device::MovedAside moved = device::move_aside(path, kBrokenSuffix);
    if (!moved) {
        engine::log_warning("Save file " + path + " is unusable: " + reason +
                            "; it could not be kept aside: " + moved.message);
        return false;
    }
    engine::log_warning("Save file " + path + " is unusable: " + reason + "; kept aside as " +
                        moved.moved_to.string());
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

void RestoreFromBackup(const SaveData& record) {
    *SaveData::Instance = record;
    SaveLoad::SaveProgress(); // the main file is whole again
    engine::log_info("Save file restored from backup --> " + SaveLoad::GetBackupPath());
}

void ResetProgress() {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::DeleteProgress();
    SaveLoad::SaveProgress();
    engine::log_warning(kModificationWarning);
}

// Copies the file about to be replaced to the backup, atomically, before the main file is
// touched: at every instant a whole main file exists.
void BackUpPreviousSave(const std::string& path) {
    device::FileRead previous = device::read_file(path);
    if (previous.status == device::ReadStatus::Missing) return;
    if (!previous.ok()) {
        KeepAside(path, "cannot read: " + previous.message);
        return;
    }
    device::FileResult copied = device::write_file_atomic(SaveLoad::GetBackupPath(), previous.content);
    if (!copied) engine::log_warning("Save backup could not be written: " + copied.message);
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

void SaveLoad::SaveProgress() {
    if (!SaveData::Instance) {
        engine::log_error("SaveProgress needs a current record: create SaveData::Instance first");
        return;
    }
    SaveData& record = *SaveData::Instance;
    record.hashOfSaveData = HashGenerator(SaveObjectJSON());
    const std::string text = SaveDataJson::ToText(record);

    const std::string path = GetSavePath();
    BackUpPreviousSave(path);
    device::FileResult written = device::write_file_atomic(path, text);
    if (!written) engine::log_warning("Save file could not be written: " + written.message);
}

void SaveLoad::LoadProgress() {
    if (!SaveData::Instance) SaveData::Instance = std::make_shared<SaveData>();
    const std::string path = GetSavePath();
    SaveFile file = ReadSaveFile(path, *SaveData::Instance);

    switch (file.state) {
    case FileState::Missing:
        // After an atomic write the main file is only missing on a first start, after
        // DeleteProgress (which takes the backup too), after a crash between keeping a
        // broken file aside and writing its replacement, or when something outside the
        // game removed it. A good backup can only stem from the last two, so it is used.
        if (auto backup = UsableBackup(*SaveData::Instance)) {
            RestoreFromBackup(*backup);
            engine::log_info("Game Load Successful --> " + path);
            return;
        }
        engine::log_info("New Game Creation Successful --> " + path);
        SaveProgress();
        return;

    case FileState::Parsed:
        if (DigestHolds(file.record))
            *SaveData::Instance = file.record;
        else
            ResetProgress();
        engine::log_info("Game Load Successful --> " + path);
        return;

    case FileState::Broken:
        if (!KeepAside(path, file.reason)) {
            // What cannot be kept must not be replaced: play on from the backup or the
            // defaults in memory and leave the files as they are.
            std::optional<SaveData> backup = UsableBackup(*SaveData::Instance);
            SaveData::Instance = std::make_shared<SaveData>(backup ? *backup : SaveData{});
            return;
        }
        if (auto backup = UsableBackup(*SaveData::Instance))
            RestoreFromBackup(*backup);
        else
            ResetProgress();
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
