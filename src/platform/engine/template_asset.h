#pragma once
// Object templates: scene-file fragments in assets/templates/*.json, with the same layout
// as a scene file ({"objects": [...]}, see scene_file.h). Parsed once and kept by path.
// Main thread only, like the rest of the scene model.

#include <memory>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {

class TemplateAsset {
public:
    TemplateAsset(std::string path, nlohmann::json objects)
        : path_(std::move(path)), objects_(std::move(objects)) {}
    const std::string& path() const { return path_; }
    const nlohmann::json& objects() const { return objects_; } // the object list
    // How messages name it: template "templates/enemy_soldier.json"
    std::string label() const { return "template \"" + path_ + "\""; }

private:
    std::string path_;
    nlohmann::json objects_;
};

class TemplateCache {
public:
    // The template at `path` (relative to the asset root), read on first use. nullptr
    // when the file is missing, not JSON or has no object list; the reason is logged the
    // first time and the failure is remembered, so a spawner does not retry every frame.
    const TemplateAsset* get(const std::string& path);
    // Puts a template under `path` without a file (tests, generated content); replaces
    // what was there. nullptr (logged) when `document` is not {"objects": [...]}.
    const TemplateAsset* put(const std::string& path, const nlohmann::json& document);
    // Forgets everything, so files are read again.
    void clear() { entries_.clear(); }

private:
    std::unordered_map<std::string, std::unique_ptr<TemplateAsset>> entries_; // null: failed
};

TemplateCache& templates();

} // namespace engine
