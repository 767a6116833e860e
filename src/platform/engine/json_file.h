#pragma once
// Reading a JSON document from a file without exceptions: a failure comes back as a value
// with a reason fit for the log ("cannot be opened", "not valid JSON: ...").

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct JsonDocument {
    bool ok = false;
    nlohmann::json value; // null unless ok
    std::string error;    // why not, when !ok
};

JsonDocument read_json_file(const std::filesystem::path& path);
JsonDocument parse_json(std::string_view text);

} // namespace engine
