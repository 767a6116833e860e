// Deferred destruction: marking, the end-of-frame callbacks and freeing.
#include <algorithm>

#include "platform/engine/check.h"
#include "platform/engine/engine_impl.h"

namespace engine {

// Tests the same bits that describe the type's overrides, so a list is touched only if the type
// has that callback. The collision bit has no list here.
void Engine::Impl::remove_from_lists(Component& c) {
    const std::uint32_t bits = c.callbacks_;
    if (bits & kCallbackFrame) frame_list.remove(c);
    if (bits & kCallbackPhysics) physics_list.remove(c);
    if (bits & kCallbackAfterFrame) after_frame_list.remove(c);
    if (bits & kCallbackGui) gui_list.remove(c);
    if (bits & kCallbackIk) ik_list.remove(c);
}

// Silences the component at once but leaves enabled_notified_ and created_ alone, because finish()
// reads them later to decide which last callbacks are due.
void Engine::Impl::mark(Component& c) {
    c.destroy_pending_ = true;
    c.ticking_ = false;
    routines.stop_all(c);
    invokes.cancel_all(c);
}

// The component's last callbacks; it is freed later with its object or on its own.
void Engine::Impl::finish(Component& c) {
    if (c.finalized_) return;
    // Set before the callbacks run, so a nested or repeated finish() returns at once and no
    // callback comes twice.
    c.finalized_ = true;
    remove_from_lists(c);
    // Already false when finish(SceneObject&) has sent on_disabled in its first pass, so going
    // through both functions still gives one call.
    if (c.enabled_notified_) {
        c.enabled_notified_ = false;
        c.on_disabled();
    }
    if (c.created_) c.on_destroyed();
    // Anything it started in those callbacks ends with it.
    routines.stop_all(c);
    invokes.cancel_all(c);
}

void Engine::Impl::finish(SceneObject& o) {
    if (o.finalized_) return;
    o.finalized_ = true;
    // All of the object's on_disabled first, then its on_destroyed, in component order.
    // Index loops: the callbacks may add components (they arrive doomed).
    for (std::size_t i = 0; i < o.components_.size(); ++i) {
        // Fetched again by index each round, because a callback that adds a component may
        // reallocate the vector.
        Component& c = *o.components_[i];
        if (!c.finalized_ && c.enabled_notified_) {
            c.enabled_notified_ = false;
            c.ticking_ = false;
            c.on_disabled();
        }
    }
    for (std::size_t i = 0; i < o.components_.size(); ++i) finish(*o.components_[i]);
}

// Marks the whole subtree, parent before children, and gives each object its own entry in
// doomed_objects. Nothing is freed and no on_disabled or on_destroyed runs until finalize_doomed.
void Engine::Impl::doom(SceneObject& o) {
    if (o.destroy_pending_) return;
    o.destroy_pending_ = true;
    doomed_objects.emplace_back(&o);
    for (auto& c : o.components_)
        if (!c->destroy_pending_) mark(*c);
    for (Transform* child : o.transform_.children_) doom(*child->owner_);
}

void Engine::Impl::doom(Component& c) {
    if (c.destroy_pending_) return;
    mark(c);
    doomed_components.emplace_back(&c);
}

void Engine::Impl::process_timed_destroys() {
    if (timed_destroys.empty()) return;
    const double now = time.time();
    std::erase_if(timed_destroys, [&](TimedDestroy& t) {
        // An entry that is not yet due is dropped only if its target has already gone. A delay of
        // 2 requested at time 10 gives due 12, so the entry fires in the first frame whose time is
        // 12 or more.
        if (t.due > now) return !t.object && !t.component; // target already gone
        if (SceneObject* o = t.object.get()) doom(*o);
        if (Component* c = t.component.get()) doom(*c);
        return true;
    });
}

// Works in two stages: first run last callbacks until no new work appears, then unlink and free.
// Keeping them apart means every doomed object still exists while any of the callbacks runs.
void Engine::Impl::finalize_doomed() {
    if (doomed_objects.empty() && doomed_components.empty()) return;
    // Callbacks may doom more; loop until nothing new turns up.
    std::size_t next_object = 0, next_component = 0;
    for (;;) {
        // The cursors persist across rounds, so each round handles only entries appended since the
        // last. An object's callback that dooms a component leaves next_component behind the size,
        // which forces another round.
        for (; next_component < doomed_components.size(); ++next_component)
            if (Component* c = doomed_components[next_component].get()) finish(*c);
        for (; next_object < doomed_objects.size(); ++next_object)
            if (SceneObject* o = doomed_objects[next_object].get()) finish(*o);
        // Children given to a doomed parent after it was marked go with it.
        for (std::size_t i = 0; i < doomed_objects.size(); ++i)
            if (SceneObject* o = doomed_objects[i].get())
                for (std::size_t k = 0; k < o->transform_.children_.size(); ++k)
                    doom(*o->transform_.children_[k]->owner_);
        if (next_object == doomed_objects.size() && next_component == doomed_components.size())
            break;
    }

    // Unlink, then free.
    bool objects_freed = false;
    for (Ref<SceneObject>& r : doomed_objects)
        if (SceneObject* o = r.get()) {
            IRONCONVOY_CHECK(o->finalized_, "an object was about to be freed without its last callbacks");
            objects_freed = true;
            Transform* parent = o->transform_.parent_;
            // Only a surviving parent needs its child list edited; a finalized parent is freed in
            // this same call.
            if (parent && !parent->owner_->finalized_) std::erase(parent->children_, &o->transform_);
        }
    for (Ref<Component>& r : doomed_components)
        if (Component* c = r.get()) {
            IRONCONVOY_CHECK(c->finalized_, "a component was about to be freed without its last callbacks");
            SceneObject& o = *c->object_;
            // If the object is finalized as well, the component is left in place and goes with it.
            // Otherwise it leaves the index before the erase frees it, since the index holds a
            // plain pointer.
            if (!o.finalized_) {
                components.remove(*c);
                std::erase_if(o.components_, [c](const auto& p) { return p.get() == c; });
            }
        }
    doomed_objects.clear();
    doomed_components.clear();
    ++structure_version;
    if (objects_freed)
        for (Scene* s : {active.get(), persistent.get()})
            if (s) std::erase_if(s->objects_, [](const auto& p) { return p->finalized_; });
}

// Finalizes every object of one scene right away, including objects its callbacks create
// meanwhile, without finishing things doomed in other scenes. The pending lists are set aside
// first because finalize_doomed processes whatever they hold.
void Engine::Impl::unload(Scene& scene) {
    // Keep what was doomed elsewhere for the end of the frame.
    std::vector<Ref<SceneObject>> other_objects;
    std::vector<Ref<Component>> other_components;
    other_objects.swap(doomed_objects);
    other_components.swap(doomed_components);

    for (;;) {
        bool any = false;
        for (std::size_t i = 0; i < scene.objects_.size(); ++i) {
            SceneObject& o = *scene.objects_[i];
            if (o.finalized_) continue;
            any = true;
            // doom() would return early for a marked object, and its earlier entry may sit in the
            // list set aside above, so it is added directly. A child marked through its parent in
            // this pass gets listed twice; finish() ignores the second entry.
            if (o.destroy_pending_) doomed_objects.emplace_back(&o); // doomed earlier this frame
            else doom(o);
        }
        if (!any) break;
        finalize_doomed();
    }

    // Entries whose target was freed with this scene now read empty and are left out.
    for (auto& r : other_objects)
        if (r) doomed_objects.push_back(std::move(r));
    for (auto& r : other_components)
        if (r) doomed_components.push_back(std::move(r));
}

} // namespace engine
