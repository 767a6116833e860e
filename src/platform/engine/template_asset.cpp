/*
 * Loads templates from JSON and caches them by path. Both get and put check the document through
 * make_asset and store the result, and callers receive a plain pointer while the cache keeps
 * ownership.
 */
#include "platform/engine/template_asset.h"

#include "platform/engine/asset_path.h"
#include "platform/engine/json_file.h"
#include "platform/engine/log.h"

namespace engine {
namespace {

std::unique_ptr<TemplateAsset> make_asset(const std::string& path, const nlohmann::json& document) {
    // For a non-object both sides of the next test are document.end(), so objects is not
    // dereferenced.
    auto objects = document.is_object() ? document.find("objects") : document.end();
    if (objects == document.end() || !objects->is_array()) {
        log_error("template \"" + path + "\": expected a JSON object {\"objects\": [...]}");
        return nullptr;
    }
    return std::make_unique<TemplateAsset>(path, *objects);
}

} // namespace

const TemplateAsset* TemplateCache::get(const std::string& path) {
    // A failed load is stored as null, so later calls return null without reading the file or
    // logging again.
    if (auto it = entries_.find(path); it != entries_.end()) return it->second.get();
    std::unique_ptr<TemplateAsset> asset;
    JsonDocument document = read_json_file(resolve_asset(path));
    if (document.ok)
        asset = make_asset(path, document.value);
    else
        log_error("template \"" + path + "\": " + document.error);
    return (entries_[path] = std::move(asset)).get();
}

const TemplateAsset* TemplateCache::put(const std::string& path, const nlohmann::json& document) {
    // Replacing an entry frees its old asset, so pointers handed out earlier for this path must no
    // longer be used.
    return (entries_[path] = make_asset(path, document)).get();
}

TemplateCache& templates() {
    static TemplateCache cache;
    return cache;
}

} // namespace engine
