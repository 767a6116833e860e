#pragma once
// The front end's music, composed in code: a small sequencer renders notes of a few
// instruments (string pad, brass lead, bass, timpani, snare, crash) straight into one
// buffer. Music runs at kMusicRate to keep the clips small and quick to build.

#include "platform/audio/audio_clip.h"

namespace front_end_music {

inline constexpr int kMusicRate = 16000; // Hz

// A heroic march in D minor, 96 beats a minute, 12 bars: exactly 30 s, loops cleanly.
audio::ClipHandle menu_theme_a();
// A driving theme in C minor, 120 beats a minute, 16 bars: 32 s, loops cleanly.
audio::ClipHandle menu_theme_b();
// Wind and a low drone, very quiet: an 8 s seamless loop.
audio::ClipHandle menu_ambience();
// The cut scene's score: an ominous opening, the march building up, a last chord: 52 s.
audio::ClipHandle cutscene_theme();

} // namespace front_end_music
