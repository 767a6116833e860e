#include "platform/audio/audio_channels.h"

#include <algorithm>
#include <array>
#include <cstddef>


namespace audio {

namespace {
std::array<float, static_cast<std::size_t>(Channel::Count)> g_channels{1.0f, 1.0f, 1.0f};
float g_master = 1.0f;
float held(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

void set_channel_volume(Channel channel, float volume) {
    if (channel == Channel::Count) return;
    g_channels[static_cast<std::size_t>(channel)] = held(volume);
}

float channel_volume(Channel channel) {
    return channel == Channel::Count ? 1.0f : g_channels[static_cast<std::size_t>(channel)];
}

void set_master_volume(float volume) { g_master = held(volume); }
float master_volume() { return g_master; }
float channel_gain(Channel channel) { return g_master * channel_volume(channel); }

} // namespace audio
