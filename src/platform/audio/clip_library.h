#pragma once
// Clips by asset path, shared: scene files name clips as {"asset": "sounds/shot.wav"}, and
// every sound the game makes in code registers under a name of its own ("synth/gunshot"),
// so a scene can name either kind the same way.
//
// Long synthesised clips (the music) are baked: made ahead of time at build time by
// ironconvoy_bake_clips into the build tree's baked-clip folder, and read from there on the
// library's worker thread when first asked for (made there when the file is missing).
// Asking hands out a pending clip at once, so no scene's first frame waits for its music;
// a source playing it stays silent and starts from the beginning when it arrives.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset_path.h"

namespace audio {

using ClipMaker = std::function<ClipHandle()>;

// A registered clip, else the WAV file under the asset root (loaded once, then cached).
// nullptr for an empty path or a file that cannot be read (logged once per path).
// A baked clip comes back pending (see AudioClip::ready).
ClipHandle find_clip(const engine::AssetPath& asset);
inline ClipHandle find_clip(const std::string& path) { return find_clip(engine::AssetPath{path}); }
// find_clip, then waits until the clip has arrived (tools and tests).
ClipHandle find_ready_clip(const std::string& path);
// Waits until every pending clip asked for so far has arrived (tests that must not see a
// clip arrive in the middle of what they measure).
void wait_for_pending_clips();
// Makes `clip` answer to `path`, replacing what answered before.
void register_clip(const std::string& path, ClipHandle clip);
// Makes `path` answer with what `make` builds, built the first time the path is asked for
// and kept: for synthesised clips that only some scenes play, so start-up does not pay for
// them. Replaces what answered before.
void register_clip_maker(const std::string& path, ClipMaker make);
// The same for a clip too long to make while a scene waits (music): its baked file is read,
// or else `make` runs, on the library's worker. `make` must be safe to call on any thread.
void register_baked_clip(const std::string& path, ClipMaker make);
// Every baked clip registered, by path (the bake tool writes each one).
std::vector<std::pair<std::string, ClipMaker>> baked_clips();
// The file a baked clip is kept in, inside the baked-clip folder: "synth/menu_theme_a" is
// "synth_menu_theme_a.wav".
std::string baked_clip_file_name(const std::string& path);
// Where baked clips are read from; empty (the default): they are always made.
void set_baked_clip_dir(std::filesystem::path dir);
// Forgets every clip and maker (tests; clips in use stay alive with their sources).
void clear_clip_library();

} // namespace audio
