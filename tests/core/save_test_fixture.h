#pragma once
// A fresh data directory and a fresh default save record per test, with the log captured.

#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/SaveData.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

// The file the game writes on a first start, and its digest (sha256sum of the same record
// with an empty "hashOfSaveData", computed outside the game).
inline constexpr const char* kDefaultDigest =
    "6586ac6b813ce5766ef39842b3e07a31382af204a972afe3b991387f1e3b54bb";
inline constexpr const char* kDefaultFileText = R"({
    "Level": 1,
    "Level2": 1,
    "level3": 1,
    "level4": 1,
    "level5": 1,
    "Coins": 0,
    "Modes": 2,
    "hashOfSaveData": "6586ac6b813ce5766ef39842b3e07a31382af204a972afe3b991387f1e3b54bb",
    "Notified": false
})";

class SaveFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        device::set_headless(true);
        UseDirectory(dir_.path());
    }
    void TearDown() override {
        device::set_data_directory({});
        SaveData::Instance.reset();
    }

    // Points the game at `directory` with a new default record, as at process start.
    void UseDirectory(const std::filesystem::path& directory) {
        std::filesystem::create_directories(directory);
        device::set_data_directory(directory);
        data_ = directory;
        SaveData::Instance = std::make_shared<SaveData>();
    }

    std::filesystem::path MainPath() const { return data_ / "SavedGame.json"; }
    std::filesystem::path BackupPath() const { return data_ / "SavedGame.json.bak"; }
    const std::filesystem::path& Root() const { return dir_.path(); }

    testsupport::TempDir dir_;
    std::filesystem::path data_;
    engine::LogCapture log_;
};

std::string ReadText(const std::filesystem::path& path);
void WriteText(const std::filesystem::path& path, const std::string& text);
