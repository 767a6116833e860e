#pragma once
// A mixer: named groups that sources send their sound through, each with a volume and a
// mute switch, nested under a parent group ("SFX" under "Master"). A group's effective
// gain multiplies its own with its parents'. The mixer is a component so that scenes
// author it and game code holds it by reference. Its groups come from a mixer asset
// (mixer_asset.h) when `asset` names one, with the scene's own groups added or written
// over by name:
//
//     {"type": "Mixer", "fields": {"asset": {"asset": "mixers/game.json"},
//         "groups": [{"name": "collisions", "parent": "SFX", "volume": 0.8}]}}
//
// Groups marked `exposed` in the game's default mixer are the ones the game sets from
// outside (the player's volumes): every mixer's group of such a name follows them, from
// its creation on (set_exposed_volume).

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"

namespace audio {

struct MixerGroup {
    std::string name;
    std::string parent; // another group of the same mixer; empty at the top
    float volume = 1.0f; // linear gain, 0..1 (more than 1 amplifies)
    bool mute = false;
    bool exposed = false; // its volume is set from outside the mixer (the player's settings)

    // Volume in decibels: 0 dB is a gain of 1; -80 dB or less is silence.
    float volume_db() const;
    void set_volume_db(float db);
};

// The group named exactly `name`, else the first whose name contains it (so
// "collisions" finds "SFX/collisions"); nullptr when none.
const MixerGroup* find_group_in(std::span<const MixerGroup> groups, std::string_view name);
// The group's gain through its parent chain; 0 when it or a parent is muted, 1 for a name
// that is not among the groups. Allocates nothing (sources ask every frame).
float effective_gain_in(std::span<const MixerGroup> groups, std::string_view name);

class Mixer : public engine::Component {
public:
    engine::AssetPath asset; // a mixer asset whose groups come first; empty: none
    std::vector<MixerGroup> groups;

    void on_created() override;

    // The group named exactly `name`, else the first whose name contains it; nullptr when
    // none. The pointer stays valid until groups are added or removed.
    MixerGroup* find_group(std::string_view name);
    const MixerGroup* find_group(std::string_view name) const;
    // The group named exactly `name`; nullptr when none.
    const MixerGroup* find_exact_group(std::string_view name) const;
    // Every group whose name contains `fragment`, in order.
    std::vector<MixerGroup*> find_matching_groups(std::string_view fragment);
    // Adds a group, or returns the one of that name already there.
    MixerGroup& add_group(std::string name, std::string parent = {});

    float effective_gain(std::string_view group) const { return effective_gain_in(groups, group); }
};

// The first enabled mixer of the current engine that has the group; nullptr when none.
MixerGroup* find_mixer_group(std::string_view name, Mixer** mixer_out = nullptr);

} // namespace audio
