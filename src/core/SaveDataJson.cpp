/*
 * Converts the save record to JSON text and back. ToText writes the fields one by one; Fill parses
 * text, checks members through the typed readers and commits only when all of them pass. Member
 * names are spelled out on both sides, so a new field must be added to both functions, and adding
 * it to ToText also changes the text that digests are computed over.
 */
#include "core/SaveDataJson.h"

#include <cstdint>
#include <limits>

#include "platform/engine/json_file.h"

namespace {

using Json = nlohmann::json;

// Reads one member into `field` when present. Returns the reason when it has the wrong type.
std::optional<std::string> ReadInt(const Json& object, const char* name, int& field) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    // A number written as 5.0 is held as floating point and refused here, although its value is
    // whole.
    if (!it->is_number_integer()) return std::string("member \"") + name + "\" is not an integer";
    // Large unsigned values must be compared before any signed conversion: 18446744073709551615
    // read as int64 would turn into -1 and pass the range test below.
    if (it->is_number_unsigned()) {
        auto value = it->get<std::uint64_t>();
        if (value > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
            return std::string("member \"") + name + "\" is out of range";
        field = static_cast<int>(value);
        return std::nullopt;
    }
    auto value = it->get<std::int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::string("member \"") + name + "\" is out of range";
    field = static_cast<int>(value);
    return std::nullopt;
}

std::optional<std::string> ReadString(const Json& object, const char* name, std::string& field) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    if (!it->is_string()) return std::string("member \"") + name + "\" is not a string";
    field = it->get<std::string>();
    return std::nullopt;
}

std::optional<std::string> ReadBool(const Json& object, const char* name, bool& field) {
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    // A 0 or 1 is a number in JSON, so it is refused rather than converted.
    if (!it->is_boolean()) return std::string("member \"") + name + "\" is not a boolean";
    field = it->get<bool>();
    return std::nullopt;
}

} // namespace

std::string SaveDataJson::ToText(const SaveData& record) {
    // Ordered, so the members come out in field order.
    nlohmann::ordered_json json;
    json["Level"] = record.Level;
    json["Level2"] = record.Level2;
    json["level3"] = record.level3;
    json["level4"] = record.level4;
    json["level5"] = record.level5;
    json["Coins"] = record.Coins;
    json["Modes"] = record.Modes;
    // Written as it stands: for a digest the caller passes a copy with this string cleared, so the
    // member still appears, holding "".
    json["hashOfSaveData"] = record.hashOfSaveData;
    json["Notified"] = record.Notified;
    // The replace handler keeps dump from ever throwing; every string here is valid UTF-8
    // (parsed text or hex digits), so the output equals the strict one.
    return json.dump(4, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<std::string> SaveDataJson::Fill(SaveData& record, const std::string& text) {
    const engine::JsonDocument document = engine::parse_json(text);
    if (!document.ok) return document.error;
    const Json& json = document.value;
    if (!json.is_object()) return std::string("not a JSON object");

    // Starting from the caller's values is what preserves absent members. If Level is good but
    // Modes is text, the new Level reaches only this copy.
    SaveData loaded = record;
    std::optional<std::string> error;
    // Once an error is set the remaining reads are skipped, so the first bad member in this order
    // is the one reported.
    if (!error) error = ReadInt(json, "Level", loaded.Level);
    if (!error) error = ReadInt(json, "Level2", loaded.Level2);
    if (!error) error = ReadInt(json, "level3", loaded.level3);
    if (!error) error = ReadInt(json, "level4", loaded.level4);
    if (!error) error = ReadInt(json, "level5", loaded.level5);
    if (!error) error = ReadInt(json, "Coins", loaded.Coins);
    if (!error) error = ReadInt(json, "Modes", loaded.Modes);
    if (!error) error = ReadString(json, "hashOfSaveData", loaded.hashOfSaveData);
    if (!error) error = ReadBool(json, "Notified", loaded.Notified);
    if (error) return error;
    record = loaded;
    return std::nullopt;
}
