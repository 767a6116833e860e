/*
 * Finds the asset folder and lists the scene names a build can load, the game's own at fixed
 * indices and the others after them.
 */
#include "app/scene_catalogue.h"

#include <algorithm>
#include <cstdlib>
#include <set>

#include "core/Scenes.h"

namespace app {
namespace fs = std::filesystem;

fs::path asset_root() {
    // A variable that is unset or empty falls through to the compiled-in path.
    if (const char* env = std::getenv("IRONCONVOY_ASSET_DIR"); env && *env) return env;
    return IRONCONVOY_ASSET_DIR;
}

std::vector<std::string> build_scene_list(const fs::path& assets) {
    const fs::path dir = assets / "scenes";
    std::error_code ec;
    std::vector<std::string> names;
    std::set<std::string> game_scenes;
    for (const std::string& name : SceneBuildOrder()) {
        game_scenes.insert(name);
        names.push_back(fs::exists(dir / (name + ".json"), ec) ? name : std::string());
    }
    std::vector<std::string> extra;
    // A missing folder sets ec instead of throwing, so the loop is skipped and the game's scenes
    // are still returned.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->path().extension() != ".json") continue;
        std::string name = it->path().stem().string();
        if (!game_scenes.count(name)) extra.push_back(name);
    }
    std::sort(extra.begin(), extra.end());
    names.insert(names.end(), extra.begin(), extra.end());
    return names;
}

} // namespace app
