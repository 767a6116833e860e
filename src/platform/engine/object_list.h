#pragma once
// Object lists: the body shared by scene files, templates and copies of live objects.
// The layout of one entry is documented in scene_file.h.
//
// Building runs in passes so that every reference can resolve whatever the order in the
// list: (1) create every object and note its id, (2) set names, tags, layers, parents
// and local poses, (3) add every component, (4) set every field, references included,
// (5) apply the active flags. Callers hold a ConstructionBatch around it, so on_created
// and on_enabled run afterwards and see objects that are fully configured.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/field_context.h"

namespace engine {

class Scene;
class SceneObject;

struct ObjectListBuild {
    std::vector<SceneObject*> objects;           // in list order
    std::vector<SceneObject*> roots;             // objects without a parent in the list
    std::vector<SceneObject*> keep_across_loads; // roots marked to survive scene loads
    int problems = 0;                            // warnings logged while building
};

// `source` opens every message, e.g. `scene file "assets/scenes/Test.json"`. `known`
// holds ids that resolve without being in the list (objects outside a copied subtree).
ObjectListBuild build_object_list(Scene& scene, const nlohmann::json& objects,
                                  const std::string& source, const IdMap& known = {});

// A live object and its descendants as an object list. Ids are assigned in order;
// references to objects outside the subtree get ids that `outside` maps back to them.
// Components of unregistered types cannot be written and are left out (logged).
nlohmann::json write_object_list(const SceneObject& root, IdMap& outside);

} // namespace engine
