#pragma once
// What Engine::set_build_scenes needs to build scenes from files:
//
//     engine.set_build_scenes(names, engine::scene_file_source(asset_root));
//
// builds the scene named N from asset_root/scenes/N.json.

#include <filesystem>

#include "platform/engine/engine.h"

namespace engine {

// The source fails (returns false) only when the file is missing or not JSON; problems
// inside the file are logged and the scene still loads.
SceneSource scene_file_source(std::filesystem::path asset_root);

// assets/scenes/N.json: how messages name a scene file (the asset folder's own name, then
// the path below it), short and the same on every machine.
std::string scene_file_label(const std::filesystem::path& asset_root, std::string_view scene_name);

} // namespace engine
