#pragma once
// The front end's own sounds, built with the synthesis toolkit and registered as clip
// asset paths for scene files: the menu music ("synth/menu_theme_a", "synth/menu_theme_b"),
// the music keeper's quiet loop ("synth/menu_ambience"), the cut scene's score
// ("synth/cutscene_theme", 52 s) and the short UI sounds ("synth/ui_click", "synth/ui_buy",
// "synth/ui_denied", "synth/type_click"). Each is built the first time a scene asks for it.

#include "platform/audio/audio_clip.h"

namespace front_end_sounds {

audio::ClipHandle ui_click();   // a crisp button tick
audio::ClipHandle ui_buy();     // a rising coin chime
audio::ClipHandle ui_denied();  // a low double buzz
audio::ClipHandle type_click(); // a soft typewriter key

} // namespace front_end_sounds

// Registers every front-end sound under its "synth/..." path (replacing what was there),
// to be built on first use.
void RegisterFrontEndSounds();
