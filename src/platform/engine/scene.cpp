#include "platform/engine/scene.h"

#include "platform/engine/engine.h"

namespace engine {

Scene::Scene(Engine& engine, std::string name, int build_index)
    : engine_(&engine), name_(std::move(name)), build_index_(build_index) {}

// The engine unloads a scene (callbacks and all) before it lets it go; what is left here
// is only memory.
Scene::~Scene() = default;

SceneObject& Scene::create_object(std::string name, Transform* parent) {
    objects_.push_back(std::make_unique<SceneObject>(*this, std::move(name)));
    SceneObject& o = *objects_.back();
    if (parent) o.transform().set_parent(parent, false);
    return o;
}

std::vector<SceneObject*> Scene::root_objects() const {
    std::vector<SceneObject*> roots;
    for (const auto& o : objects_)
        if (!o->transform().parent() && !o->destroy_pending()) roots.push_back(o.get());
    return roots;
}

} // namespace engine
