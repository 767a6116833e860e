/*
 * Turns an asset folder and a scene name into the path to load and a short label for messages.
 */
#include "platform/engine/scene_file_loader.h"

#include <string>

#include "platform/engine/scene.h"
#include "platform/engine/scene_file.h"

namespace engine {

std::string scene_file_label(const std::filesystem::path& asset_root, std::string_view scene_name) {
    std::filesystem::path root = asset_root.lexically_normal();
    if (!root.has_filename()) root = root.parent_path(); // "assets/" names "assets"
    // For "/data/assets/" and "Menu" this gives "assets/scenes/Menu.json".
    return (root.filename() / "scenes" / (std::string(scene_name) + ".json")).generic_string();
}

SceneSource scene_file_source(std::filesystem::path asset_root) {
    // The closure owns its copy of the root, so it stays valid after this function returns.
    return [root = std::move(asset_root)](Scene& scene) {
        std::filesystem::path path = root / "scenes" / (scene.name() + ".json");
        return load_scene_file(scene, path, scene_file_label(root, scene.name())).loaded;
    };
}

} // namespace engine
