#pragma once
// A mixer: named groups that sources send their sound through, each with a volume and a
// mute switch, nested under a parent group ("SFX" under "Master"). A group's effective
// gain multiplies its own with its parents'. The mixer is a component so that scenes
// author it and game code holds it by reference:
//
//     {"type": "Mixer", "fields": {"groups": [{"name": "Master"},
//         {"name": "SFX", "parent": "Master"}, {"name": "collisions", "parent": "SFX",
//          "volume": 0.8}]}}

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component.h"

namespace audio {

struct MixerGroup {
    std::string name;
    std::string parent; // another group of the same mixer; empty at the top
    float volume = 1.0f; // linear gain, 0..1 (more than 1 amplifies)
    bool mute = false;

    // Volume in decibels: 0 dB is a gain of 1; -80 dB or less is silence.
    float volume_db() const;
    void set_volume_db(float db);
};

class Mixer : public engine::Component {
public:
    std::vector<MixerGroup> groups;

    // The group named exactly `name`, else the first whose name contains it (so
    // "collisions" finds "SFX/collisions"); nullptr when none. The pointer stays valid
    // until groups are added or removed.
    MixerGroup* find_group(std::string_view name);
    const MixerGroup* find_group(std::string_view name) const;
    // Every group whose name contains `fragment`, in order.
    std::vector<MixerGroup*> find_matching_groups(std::string_view fragment);
    // Adds a group, or returns the one of that name already there.
    MixerGroup& add_group(std::string name, std::string parent = {});

    // The group's gain through its parent chain; 0 when it or a parent is muted, 1 for a
    // name that is not in the mixer.
    float effective_gain(std::string_view group) const;
};

// The first enabled mixer of the current engine that has the group; nullptr when none.
MixerGroup* find_mixer_group(std::string_view name, Mixer** mixer_out = nullptr);

} // namespace audio
