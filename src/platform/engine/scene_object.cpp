/*
 * Keeps an object's name, tag, active flag and components in step with the engine's shared
 * indexes. Construction registers the object and destruction takes it out, while renaming or
 * retagging moves its entry. A change of the active flag runs down the tree, and each object
 * caches the combined result for itself and its parents.
 */
#include "platform/engine/scene_object.h"

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace engine {

SceneObject::SceneObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), order_(next_creation_order()), transform_(*this) {
    Engine::Impl& impl = Engine::impl_of(scene_->engine());
    impl.objects_by_name.add(*this, name_);
    impl.objects_by_tag.add(*this, tag_);
    ++impl.structure_version;
}

SceneObject::~SceneObject() {
    Engine::Impl& impl = Engine::impl_of(scene_->engine());
    impl.objects_by_name.remove(*this, name_);
    impl.objects_by_tag.remove(*this, tag_);
    // The members are destroyed after this body, so the components are still alive while they
    // leave the index.
    for (auto& c : components_) impl.components.remove(*c);
    ++impl.structure_version;
}

void SceneObject::set_name(std::string name) {
    if (name == name_) return;
    Engine::Impl& impl = Engine::impl_of(scene_->engine());
    // The entry has to go while name_ still holds the old name, since the index is given the name
    // along with the object. set_tag follows the same order.
    impl.objects_by_name.remove(*this, name_);
    name_ = std::move(name);
    impl.objects_by_name.add(*this, name_);
}

void SceneObject::set_tag(std::string tag) {
    if (tag == tag_) return;
    Engine::Impl& impl = Engine::impl_of(scene_->engine());
    impl.objects_by_tag.remove(*this, tag_);
    tag_ = std::move(tag);
    impl.objects_by_tag.add(*this, tag_);
}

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
    // The parent's cached flag already covers its own ancestors, so one step up is enough. An
    // object with active_self_ true under an inactive parent gets false here.
    const bool now = active_self_ && (!parent || parent->object().active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;
    // Stored before the callbacks run, so they read the new state and a nested refresh with the
    // same result returns above.
    active_in_hierarchy_ = now;
    Engine::Impl& impl = Engine::impl_of(scene_->engine());
    // Index loops over what exists now: callbacks may add components and children, which
    // settle their own state when they arrive.
    const std::size_t count = components_.size();
    // The second bound covers a list that gets shorter while callbacks run.
    for (std::size_t i = 0; i < count && i < components_.size(); ++i)
        impl.activity_changed(*components_[i], now);
    // By index, without a copy: callbacks may add children (they settle themselves) or move
    // one away (set_parent settles it), which shifts the rest; a second pass catches any
    // that shifted past the first (a settled child returns at once).
    const auto& children = transform_.children();
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < children.size(); ++i) children[i]->object().refresh_active_in_hierarchy();
}

void SceneObject::attach(std::unique_ptr<Component> component, std::uint32_t callback_bits) {
    // Moving the unique_ptr into the list does not move the component, so this reference stays
    // good.
    Component& c = *component;
    c.object_ = this;
    c.callbacks_ = callback_bits;
    c.order_ = next_creation_order();
    components_.push_back(std::move(component));
    Engine::Impl& impl = Engine::impl_of(scene_->engine());
    impl.components.add(c);
    ++impl.structure_version;
    // Comes last, so callbacks run from here find the component with its owner set, listed and
    // indexed.
    impl.attach(c);
}

Component* SceneObject::add_component(std::string_view type_name) {
    if (const TypeInfo* info = types().find(type_name)) return info->create(*this);
    log_error("add_component: unknown component type \"" + std::string(type_name) + "\" on \"" +
              name_ + "\"");
    return nullptr;
}

} // namespace engine
