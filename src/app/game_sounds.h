#pragma once
// Every sound the game makes in code, registered in the clip library under its "synth/..."
// name, with the baked music read from the build tree (ironconvoy_bake_clips writes it).

#include <filesystem>

namespace app {

// The folder baked clips are read from: IRONCONVOY_BAKED_CLIP_DIR in the environment,
// else the build tree's baked_clips.
std::filesystem::path baked_clip_dir();
void register_game_sounds();

} // namespace app
