/*
 * Turns a channel into its mixer group name; Effects, Count and unlisted values give "SFX".
 */
#include "platform/audio/audio_channels.h"

namespace audio {

std::string_view channel_group(Channel channel) {
    switch (channel) {
    case Channel::Music: return "Music";
    case Channel::Voice: return "Voice";
    case Channel::Effects:
    case Channel::Count: break;
    }
    return "SFX";
}

} // namespace audio
