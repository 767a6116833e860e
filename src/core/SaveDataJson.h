#pragma once
// The save record's JSON text. Writing and the digest check both go through ToText, so
// the digest computed at load reproduces the one computed at save.

#include <optional>
#include <string>

#include "core/SaveData.h"

class SaveDataJson {
public:
    SaveDataJson() = delete;

    // Pretty-printed (4 spaces), members in field order, no trailing newline.
    static std::string ToText(const SaveData& record);

    // Overwrites each field whose member is present in `text`; absent members leave their
    // field alone and unknown members are ignored. On failure `record` is untouched and
    // the reason comes back: not JSON, not an object, or a member of the wrong type.
    static std::optional<std::string> Fill(SaveData& record, const std::string& text);
};
