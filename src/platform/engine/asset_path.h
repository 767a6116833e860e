#pragma once
// References to files under the asset root, as scene files spell them:
//   {"asset": "sounds/click.wav"}                  -> AssetPath
//   {"template": "templates/enemy_soldier.json"}   -> TemplateRef
// Both hold the path relative to the asset root; nothing is loaded until someone asks.

#include <filesystem>
#include <string>

namespace engine {

struct AssetPath {
    std::string path; // relative to the asset root; empty when none

    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};

struct TemplateRef {
    std::string path; // relative to the asset root, e.g. "templates/enemy_soldier.json"

    bool empty() const { return path.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// Directory that asset paths are relative to. The executable sets it at start-up;
// until then it is the working directory's "assets".
void set_asset_root(std::filesystem::path root);
const std::filesystem::path& asset_root();
inline std::filesystem::path resolve_asset(const std::string& relative) {
    return asset_root() / relative;
}

} // namespace engine
