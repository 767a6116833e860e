#pragma once
// Which scenes this build can load: the game's scenes in build order (their build index is
// their place in the game's scene enumeration), then the test and demo scenes found under
// assets/scenes/, sorted by name. A game scene whose file does not exist yet keeps its
// index with an empty name, so loading it is refused like any scene outside the build.

#include <filesystem>
#include <string>
#include <vector>

namespace app {

std::filesystem::path asset_root();
std::vector<std::string> build_scene_list(const std::filesystem::path& assets);

} // namespace app
