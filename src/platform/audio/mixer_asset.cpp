/*
 * Reads mixer assets from JSON into a cache kept for the life of the process, and holds the
 * exposed volumes in one of its entries, the default mixer. set_default_mixer picks that entry;
 * set_exposed_volume then writes to it and to live mixers, while adopt_exposed_volumes copies from
 * it into a single mixer. Without a default, setting a volume is refused and reading one gives 1.
 * Nothing here locks, so calls must not overlap between threads.
 */
#include "platform/audio/mixer_asset.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/json_file.h"
#include "platform/engine/log.h"

namespace audio {

namespace {

// Loaded assets by path; a failed load is kept as empty so it is reported once.
std::map<std::string, std::optional<std::vector<MixerGroup>>>& cache() {
    static std::map<std::string, std::optional<std::vector<MixerGroup>>> loaded;
    return loaded;
}

// The default mixer's groups: a node of the cache, which never moves.
std::vector<MixerGroup>* g_default = nullptr;

// All or nothing: one group without a name rejects the whole asset, while an optional field that
// is absent or of the wrong type just keeps MixerGroup's default.
std::optional<std::vector<MixerGroup>> parse(const nlohmann::json& doc, std::string& error) {
    if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array()) {
        error = "no \"groups\" list";
        return std::nullopt;
    }
    std::vector<MixerGroup> groups;
    for (const nlohmann::json& g : doc["groups"]) {
        if (!g.is_object() || !g.contains("name") || !g["name"].is_string() || g["name"].get<std::string>().empty()) {
            error = "a group without a name";
            return std::nullopt;
        }
        MixerGroup group;
        group.name = g["name"].get<std::string>();
        if (g.contains("parent") && g["parent"].is_string()) group.parent = g["parent"].get<std::string>();
        // Negative volumes become 0; values above 1 are kept and amplify.
        if (g.contains("volume") && g["volume"].is_number()) group.volume = std::max(0.0f, g["volume"].get<float>());
        if (g.contains("mute") && g["mute"].is_boolean()) group.mute = g["mute"].get<bool>();
        if (g.contains("exposed") && g["exposed"].is_boolean()) group.exposed = g["exposed"].get<bool>();
        groups.push_back(std::move(group));
    }
    return groups;
}

std::vector<MixerGroup>* mutable_default() { return g_default; }

MixerGroup* exposed_group(std::vector<MixerGroup>& groups, std::string_view name) {
    for (MixerGroup& g : groups)
        if (g.exposed && g.name == name) return &g;
    return nullptr;
}

} // namespace

const std::vector<MixerGroup>* load_mixer_asset(const std::string& path) {
    // By the file it resolves to: a test that points the asset root elsewhere gets its own.
    const std::filesystem::path file = engine::resolve_asset(path);
    // An existing entry is left alone, so the file is read only when `fresh` is true and later
    // edits on disk go unseen.
    auto [it, fresh] = cache().try_emplace(file.string());
    if (fresh) {
        engine::JsonDocument doc = engine::read_json_file(file);
        std::string error = doc.error;
        if (doc.ok) it->second = parse(doc.value, error);
        if (!it->second) engine::log_error("audio: mixer asset \"" + path + "\" not loaded: " + error);
    }
    return it->second ? &*it->second : nullptr;
}

void set_default_mixer(const std::string& path) {
    // Cleared first, so an empty path or a failed load leaves no default rather than the previous
    // one.
    g_default = nullptr;
    if (path.empty() || !load_mixer_asset(path)) return;
    // The load above has filled this entry, so the lookup inserts nothing and the optional holds a
    // value.
    g_default = &*cache()[engine::resolve_asset(path).string()];
}

std::span<const MixerGroup> default_mixer_groups() {
    if (const std::vector<MixerGroup>* groups = mutable_default()) return *groups;
    return {};
}

bool set_exposed_volume(std::string_view name, float volume) {
    volume = std::clamp(volume, 0.0f, 1.0f);
    std::vector<MixerGroup>* groups = mutable_default();
    MixerGroup* own = groups ? exposed_group(*groups, name) : nullptr;
    if (!own) return false;
    // Stored in the cached asset itself, so mixers created later pick it up; the loop below
    // updates existing ones by name alone, whatever their own `exposed` flag says.
    own->volume = volume;
    if (engine::Engine* engine = engine::Engine::current())
        for (Mixer* m : engine->find_components<Mixer>(true))
            for (MixerGroup& g : m->groups)
                if (g.name == name) g.volume = volume;
    return true;
}

float exposed_volume(std::string_view name) {
    std::vector<MixerGroup>* groups = mutable_default();
    const MixerGroup* own = groups ? exposed_group(*groups, name) : nullptr;
    return own ? own->volume : 1.0f;
}

// Takes over the volume only; mute and parent stay the mixer's own.
void adopt_exposed_volumes(Mixer& mixer) {
    std::vector<MixerGroup>* groups = mutable_default();
    if (!groups) return;
    for (MixerGroup& g : mixer.groups)
        if (const MixerGroup* own = exposed_group(*groups, g.name)) g.volume = own->volume;
}

} // namespace audio
