/*
 * Resolves group names to groups and turns a chain of parents into one gain. At creation a mixer
 * builds its final list from the asset and the scene, then takes the exposed volumes; lookups and
 * the gain walk read that list directly. No gain is cached, so a changed volume or mute counts
 * from the next query. Parents are linked by name, which keeps the links good when the vector
 * reallocates.
 */
#include "platform/audio/mixer.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/mixer_asset.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace audio {

IRONCONVOY_RECORD(MixerGroup) {
    type.field("name", &MixerGroup::name)
        .field("parent", &MixerGroup::parent)
        .field("volume", &MixerGroup::volume)
        .field("mute", &MixerGroup::mute)
        .field("exposed", &MixerGroup::exposed);
}

IRONCONVOY_COMPONENT(Mixer) { type.field("asset", &Mixer::asset).field("groups", &Mixer::groups); }

// Zero has no finite logarithm, so it gets the floor directly, and tiny gains are held there too:
// 0.5 gives about -6 dB, while 0.00001 would be -100 and gives -80.
float MixerGroup::volume_db() const {
    return volume > 0.0f ? std::max(-80.0f, 20.0f * std::log10(volume)) : -80.0f;
}

void MixerGroup::set_volume_db(float db) {
    volume = db <= -80.0f ? 0.0f : std::pow(10.0f, db / 20.0f);
}

const MixerGroup* find_group_in(std::span<const MixerGroup> groups, std::string_view name) {
    for (const MixerGroup& g : groups)
        if (g.name == name) return &g;
    for (const MixerGroup& g : groups)
        if (g.name.find(name) != std::string::npos) return &g;
    return nullptr;
}

// Follows exact names only, without find_group_in's fallback to part of a name. "SFX" at 0.5 under
// "Master" at 0.8 gives 0.4; a parent that matches nothing ends the walk and keeps the gain
// gathered so far.
float effective_gain_in(std::span<const MixerGroup> groups, std::string_view name) {
    float gain = 1.0f;
    // The bound stops a parent cycle written by mistake in a scene file.
    for (std::size_t depth = 0; depth <= groups.size() && !name.empty(); ++depth) {
        const MixerGroup* g = nullptr;
        for (const MixerGroup& candidate : groups)
            if (candidate.name == name) {
                g = &candidate;
                break;
            }
        if (!g) break;
        if (g->mute) return 0.0f;
        gain *= g->volume;
        name = g->parent;
    }
    return gain;
}

void Mixer::on_created() {
    if (!asset.empty())
        if (const std::vector<MixerGroup>* from = load_mixer_asset(asset.path)) {
            // The asset's groups first; the scene's own add to them or write over one by name.
            std::vector<MixerGroup> merged = *from;
            for (MixerGroup& own : groups) {
                auto same = std::find_if(merged.begin(), merged.end(), [&](const MixerGroup& g) { return g.name == own.name; });
                // Replaces the whole record, parent and flags too, but in the asset's place in the
                // order, which decides partial-name lookups.
                if (same != merged.end()) *same = std::move(own);
                else merged.push_back(std::move(own));
            }
            groups = std::move(merged);
        }
    // Done last, so an exposed volume wins over both the asset's and the scene's value.
    adopt_exposed_volumes(*this);
}

const MixerGroup* Mixer::find_group(std::string_view name) const { return find_group_in(groups, name); }

MixerGroup* Mixer::find_group(std::string_view name) {
    return const_cast<MixerGroup*>(static_cast<const Mixer*>(this)->find_group(name));
}

const MixerGroup* Mixer::find_exact_group(std::string_view name) const {
    for (const MixerGroup& g : groups)
        if (g.name == name) return &g;
    return nullptr;
}

std::vector<MixerGroup*> Mixer::find_matching_groups(std::string_view fragment) {
    std::vector<MixerGroup*> out;
    for (MixerGroup& g : groups)
        if (g.name.find(fragment) != std::string::npos) out.push_back(&g);
    return out;
}

// For an existing name `parent` is ignored. A new group may reallocate the vector, which
// invalidates pointers and references handed out earlier.
MixerGroup& Mixer::add_group(std::string name, std::string parent) {
    for (MixerGroup& g : groups)
        if (g.name == name) return g;
    groups.push_back(MixerGroup{std::move(name), std::move(parent)});
    return groups.back();
}

MixerGroup* find_mixer_group(std::string_view name, Mixer** mixer_out) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    for (Mixer* m : e->find_components<Mixer>())
        if (MixerGroup* g = m->find_group(name)) {
            if (mixer_out) *mixer_out = m;
            return g;
        }
    return nullptr;
}

} // namespace audio
