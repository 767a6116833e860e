#pragma once
// Mixer assets: a file of groups (assets/mixers/*.json) that scenes' mixers are built from,
//
//     {"groups": [{"name": "Master", "exposed": true},
//                 {"name": "SFX", "parent": "Master", "exposed": true}, ...]}
//
// and the game's default mixer: the asset that a source plays through when its scene has
// no mixer with its channel's group, and whose exposed groups every mixer's groups of the
// same name follow. A loaded asset is kept for the process, so the player's volumes set on
// it hold across scene loads.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/mixer.h"

namespace audio {

// The asset's groups, loaded once; nullptr (logged once) for a missing or broken file.
const std::vector<MixerGroup>* load_mixer_asset(const std::string& path);

// The default mixer, by asset path (empty: none). Until one is set, a source without a
// mixer plays at its own volume.
void set_default_mixer(const std::string& path);
std::span<const MixerGroup> default_mixer_groups();

// Sets the volume (0..1, held at the ends) of the exposed group `name`: on the default
// mixer and on every group of that name of the current engine's mixers. False when the
// default mixer has no exposed group of that name.
bool set_exposed_volume(std::string_view name, float volume);
// The default mixer's volume of `name` (1 when it has none).
float exposed_volume(std::string_view name);
// Gives a new mixer's groups the default mixer's exposed volumes.
void adopt_exposed_volumes(Mixer& mixer);

} // namespace audio
