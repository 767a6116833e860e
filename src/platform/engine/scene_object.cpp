#include "platform/engine/scene_object.h"

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::set_layer(int layer) {
    if (layer < 0 || layer > 31) {
        log_warning("set_layer: layer " + std::to_string(layer) + " of \"" + name_ +
                    "\" is outside 0..31; it keeps layer " + std::to_string(layer_));
        return;
    }
    layer_ = layer;
}

void SceneObject::destroy(float delay_seconds) { scene_->engine().destroy(*this, delay_seconds); }

void SceneObject::set_active(bool on) {
    if (active_self_ == on) return;
    active_self_ = on;
    refresh_active_in_hierarchy();
}

void SceneObject::refresh_active_in_hierarchy() {
    const Transform* parent = transform_.parent();
    const bool now = active_self_ && (!parent || parent->object().active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;
    active_in_hierarchy_ = now;
    Engine::Impl& impl = Engine::impl_of(scene_->engine());
    // Index loops over what exists now: callbacks may add components and children, which
    // settle their own state when they arrive.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count && i < components_.size(); ++i)
        impl.activity_changed(*components_[i], now);
    std::vector<Transform*> children = transform_.children();
    for (Transform* child : children) child->object().refresh_active_in_hierarchy();
}

void SceneObject::attach(std::unique_ptr<Component> component, std::uint32_t callback_bits) {
    Component& c = *component;
    c.object_ = this;
    c.callbacks_ = callback_bits;
    components_.push_back(std::move(component));
    Engine::impl_of(scene_->engine()).attach(c);
}

Component* SceneObject::add_component(std::string_view type_name) {
    if (const TypeInfo* info = types().find(type_name)) return info->create(*this);
    log_error("add_component: unknown component type \"" + std::string(type_name) + "\" on \"" +
              name_ + "\"");
    return nullptr;
}

} // namespace engine
