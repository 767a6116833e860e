#pragma once
// Clips by asset path, shared: scene files name clips as {"asset": "sounds/shot.wav"}, and
// every sound the game makes in code registers under a name of its own ("synth/gunshot"),
// so a scene can name either kind the same way.

#include <functional>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset_path.h"

namespace audio {

// A registered clip, else the WAV file under the asset root (loaded once, then cached).
// nullptr for an empty path or a file that cannot be read (logged once per path).
ClipHandle find_clip(const engine::AssetPath& asset);
inline ClipHandle find_clip(const std::string& path) { return find_clip(engine::AssetPath{path}); }
// Makes `clip` answer to `path`, replacing what answered before.
void register_clip(const std::string& path, ClipHandle clip);
// Makes `path` answer with what `make` builds, built the first time the path is asked for
// and kept: for long synthesised clips (music) that only some scenes play, so start-up
// does not pay for them. Replaces what answered before.
void register_clip_maker(const std::string& path, std::function<ClipHandle()> make);
// Forgets every clip and maker (tests; clips in use stay alive with their sources).
void clear_clip_library();

} // namespace audio
