// The save-file reader: the bytes of SavedGame.json parsed into a record over the
// defaults, then the digest check that decides between loading and resetting.

#include <cstddef>
#include <cstdint>
#include <string>

#include "core/SaveData.h"
#include "core/SaveDataJson.h"
#include "platform/device/digest.h"
#include "quiet_log.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::silence_log();
    const std::string text(reinterpret_cast<const char*>(data), size);
    SaveData record;
    if (SaveDataJson::Fill(record, text)) return 0;
    SaveData hashFree = record;
    hashFree.hashOfSaveData.clear();
    const std::string written = SaveDataJson::ToText(hashFree);
    const bool holds = device::sha256_hex(written) == record.hashOfSaveData;
    // What the game writes back must read back as the same record.
    SaveData again;
    if (SaveDataJson::Fill(again, written) || again.Level != record.Level ||
        again.Modes != record.Modes || again.Notified != record.Notified)
        __builtin_trap();
    return holds ? 1 : 0;
}
