/*
 * Fills a scene from JSON. The path overloads read the file and pass the parsed value to
 * load_scene_json, which checks the top level, has build_object_list create the objects inside a
 * ConstructionBatch and adds up the problems of both steps. The label is carried along for the log
 * messages.
 */
#include "platform/engine/scene_file.h"

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/json_file.h"
#include "platform/engine/log.h"
#include "platform/engine/object_list.h"

namespace engine {

SceneFileLoad load_scene_json(Scene& scene, const nlohmann::json& document,
                              std::string_view file_label) {
    const std::string source = "scene file \"" + std::string(file_label) + "\"";
    SceneFileLoad load;
    if (!document.is_object()) {
        log_error(source + ": expected a JSON object {\"objects\": [...]}; nothing loaded");
        return load;
    }
    // Set before the contents are looked at, so a document with problems, or without an object
    // list, still counts as loaded.
    load.loaded = true;
    // The empty test comes first because front() on an empty string is undefined.
    for (const auto& [key, value] : document.items())
        if (key != "objects" && (key.empty() || key.front() != '_')) {
            log_warning(source + ": unknown key \"" + key + "\"");
            ++load.problems;
        }
    auto objects = document.find("objects");
    if (objects == document.end()) {
        log_warning(source + ": no \"objects\" list; the scene is empty");
        ++load.problems;
        return load;
    }

    ObjectListBuild build;
    {
        // Kept objects move to the persistent scene while the batch is open, so callbacks it holds
        // back find them already there.
        ConstructionBatch batch;
        build = build_object_list(scene, *objects, source);
        for (SceneObject* object : build.keep_across_loads) scene.engine().keep_across_loads(*object);
    }
    load.objects = static_cast<int>(build.objects.size());
    load.problems += build.problems;
    return load;
}

SceneFileLoad load_scene_file(Scene& scene, const std::filesystem::path& path) {
    return load_scene_file(scene, path, path.generic_string());
}

SceneFileLoad load_scene_file(Scene& scene, const std::filesystem::path& path,
                              std::string_view file_label) {
    JsonDocument document = read_json_file(path);
    if (!document.ok) {
        log_error("scene file \"" + std::string(file_label) + "\": " + document.error +
                  "; nothing loaded");
        return {};
    }
    return load_scene_json(scene, document.value, file_label);
}

} // namespace engine
