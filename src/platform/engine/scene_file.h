#pragma once
// Scene files: assets/scenes/NAME.json, one per scene; the file name is the scene name.
// Templates (assets/templates/*.json) use the same layout.
//
// Layout. Every key but "id" may be left out; keys starting with "_" are comments.
//
//   { "objects": [
//       { "id": "ctl",                    unique in the file; what references name
//         "name": "GameController",       default: the id
//         "tag": "GameController",        default "Untagged"
//         "layer": 0,                     0..31, default 0
//         "active": true,                 default true
//         "parent": "root",               id of the parent object; default: none (a root)
//         "position": [0, 0, 0],          local to the parent
//         "rotation": [0, 0, 0],          local euler angles in degrees (pitch, yaw, roll)
//         "scale": [1, 1, 1],             local
//         "keep_across_loads": false,     roots only: moved to the persistent scene
//         "components": [
//           { "type": "GameController",   a registered component type
//             "enabled": true,            default true
//             "fields": { "TimerPaused": false,
//                         "Player": {"ref": "player"},
//                         "Ctrl": {"ref": "ctl", "component": "GameController"} } } ] } ] }
//
// Objects may come in any order (a reference or parent may point further down the list);
// siblings keep the order of the list. Field values are listed in field_codec.h.
//
// Errors. A problem with one value, object or component is a warning naming the file, the
// object and the field, and loading goes on with that value at its default:
//   scene file "assets/scenes/Test.json": object "ctl": field "TimerPaused": expected a bool
// A file that cannot be read, is not JSON or is not a JSON object loads nothing and logs
// an error.
//
// Loading happens inside a ConstructionBatch: on_created and on_enabled run after every
// object, field and reference of the file is in place.

#include <filesystem>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

class Scene;

struct SceneFileLoad {
    bool loaded = false; // the file was read and is a JSON object (problems or not)
    int objects = 0;     // objects created
    int problems = 0;    // warnings logged
};

// `file_label` is how messages name the file, e.g. "assets/scenes/Test.json".
SceneFileLoad load_scene_json(Scene& scene, const nlohmann::json& document,
                              std::string_view file_label);
// Messages name the file by `path` as given.
SceneFileLoad load_scene_file(Scene& scene, const std::filesystem::path& path);
SceneFileLoad load_scene_file(Scene& scene, const std::filesystem::path& path,
                              std::string_view file_label);

} // namespace engine
