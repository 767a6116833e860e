#pragma once
// The player's volume channels: every source plays on one (effects unless it says music or
// voice), and each channel's gain and the master gain multiply the source's own. They
// belong to the process, like the listener volume, so they hold across scene loads. The
// listener volume stays the sound on/off switch; these are the volume settings.

namespace audio {

enum class Channel { Effects, Music, Voice, Count };

// 0..1; values outside are held at the ends.
void set_channel_volume(Channel channel, float volume);
float channel_volume(Channel channel);
void set_master_volume(float volume);
float master_volume();

// The gain a source on `channel` gets from the settings: master times channel.
float channel_gain(Channel channel);

} // namespace audio
