#pragma once
// A named object in a scene: tag, layer, active flag, transform and an ordered list of
// components. Scenes own their objects; objects own their components.

#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/component_cast.h"
#include "platform/engine/object.h"
#include "platform/engine/transform.h"

namespace engine {

class Scene;

class SceneObject : public Object {
public:
    SceneObject(Scene& scene, std::string name);
    ~SceneObject() override;

    const std::string& name() const { return name_; }
    void set_name(std::string name);
    const std::string& tag() const { return tag_; }
    void set_tag(std::string tag);
    bool compare_tag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void set_layer(int layer); // 0..31; other values are logged and ignored

    // The object and its children are destroyed at the end of the frame (see Engine).
    void destroy(float delay_seconds = 0.0f);

    bool active_self() const { return active_self_; }
    // The object and all its parents are active.
    bool active_in_hierarchy() const { return active_in_hierarchy_; }
    // Runs on_enabled / on_disabled of the affected components (and on_created the first time).
    void set_active(bool on);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    // Grows with every object created: scene order for the finders.
    std::uint64_t creation_order() const { return order_; }

    // ---- components ----
    // Adds a component. on_created / on_enabled run at once when the object is active,
    // unless a ConstructionBatch is open (scene loads, template instantiation), in which
    // case they run when the batch closes, after every field and reference is set.
    template <class T>
    T* add_component() {
        static_assert(std::is_base_of_v<Component, T>, "add_component<T>: T must derive from engine::Component");
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        attach(std::move(owned), detail::callback_bits<T>());
        return raw;
    }
    // By registered type name; nullptr (and a log line) when the type is unknown.
    Component* add_component(std::string_view type_name);

    template <class T>
    T* get_component() const {
        for (auto& c : components_)
            if (!c->destroy_pending())
                if (auto* t = component_cast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> get_components() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (!c->destroy_pending())
                if (auto* t = component_cast<T>(c.get())) out.push_back(t);
        return out;
    }
    // Depth first, this object first. Inactive objects are skipped unless asked.
    template <class T>
    T* get_component_in_children(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> get_components_in_children(bool include_inactive = false) const;
    template <class T>
    T* get_component_in_parent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    friend class Component;
    friend class ComponentIndex;
    friend class ObjectIndex;
    void attach(std::unique_ptr<Component> component, std::uint32_t callback_bits);
    void refresh_active_in_hierarchy(); // recomputes this subtree and fires callbacks

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;
    bool finalized_ = false; // its on_destroyed callbacks ran; freed at the end of the frame
    std::uint64_t order_;    // creation order, for answers in scene order
    std::int32_t name_slot_ = -1; // places in the engine's indexes by name and by tag
    std::int32_t tag_slot_ = -1;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* SceneObject::get_component_in_children(bool include_inactive) const {
    if (!include_inactive && !active_in_hierarchy_) return nullptr;
    if (T* t = get_component<T>()) return t;
    for (Transform* c : transform_.children())
        if (T* t = c->object().get_component_in_children<T>(include_inactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::get_components_in_children(bool include_inactive) const {
    std::vector<T*> out;
    if (!include_inactive && !active_in_hierarchy_) return out;
    for (T* t : get_components<T>()) out.push_back(t);
    for (Transform* c : transform_.children())
        for (T* t : c->object().get_components_in_children<T>(include_inactive)) out.push_back(t);
    return out;
}

template <class T>
T* SceneObject::get_component_in_parent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (T* c = t->object().get_component<T>()) return c;
    return nullptr;
}

} // namespace engine
