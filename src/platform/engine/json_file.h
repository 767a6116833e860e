#pragma once
// Reading a JSON document from a file without exceptions: a failure comes back as a value
// with a reason fit for the log ("cannot be opened", "not valid JSON: ...").

#include <cstdint>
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

// What a file of ours never comes near, and a hostile one must not get past: the parser
// would take time and memory in proportion. Deeper nesting or a larger file is refused
// before it is parsed.
inline constexpr int kMaxJsonDepth = 128;
inline constexpr std::uintmax_t kMaxJsonFileBytes = 64u << 20;

JsonDocument read_json_file(const std::filesystem::path& path);
JsonDocument parse_json(std::string_view text);

} // namespace engine
