#pragma once
// The channel a source plays on when nothing routes it to a mixer group of its own: it
// names the group of the scene's mixer (or, without one, of the game's default mixer) that
// the source goes through. Effects unless a scene says Music or Voice.

#include <string_view>

namespace audio {

enum class Channel { Effects, Music, Voice, Count };

// The mixer group of a channel: "SFX", "Music", "Voice".
std::string_view channel_group(Channel channel);

} // namespace audio
