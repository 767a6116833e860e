#pragma once
// A loaded scene: a name, a build index and the objects it owns.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"

namespace engine {

class Engine;

class Scene {
public:
    Scene(Engine& engine, std::string name, int build_index);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    // Position in the build list; -1 for the persistent scene and scenes built in code.
    int build_index() const { return build_index_; }
    Engine& engine() const { return *engine_; }

    // Creates an active object at the origin, optionally under `parent` (local pose zero).
    SceneObject& create_object(std::string name, Transform* parent = nullptr);
    // Objects without a parent, in creation order (destroyed ones excluded).
    std::vector<SceneObject*> root_objects() const;
    const std::vector<std::unique_ptr<SceneObject>>& objects() const { return objects_; }

private:
    friend class Engine;
    friend class SceneObject;
    friend class Transform;
    Engine* engine_;
    std::string name_;
    int build_index_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
};

} // namespace engine
