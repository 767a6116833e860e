// Scene loading: build list, requests, the switch itself and survivors.
#include <algorithm>

#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"

namespace engine {

namespace {
constexpr int kAsyncLoadFrames = 3; // frames the progress takes to reach 0.9
constexpr float kAsyncLoadedProgress = 0.9f;

// Appends the object before its children, depth first in child order.
void collect_subtree(SceneObject& o, std::vector<SceneObject*>& out) {
    out.push_back(&o);
    for (Transform* child : o.transform().children()) collect_subtree(child->object(), out);
}
} // namespace

// Returns true when the load must not go ahead, after logging why and telling the systems. Callers
// ask this before they touch any pending request, so a refused name leaves an earlier request in
// place.
bool Engine::Impl::refuse_unknown(std::string_view name) {
    if (engine.build_index_of(name) < 0)
        log_error("Scene \"" + std::string(name) + "\" is not in the build; the current scene keeps running.");
    else if (broken_scenes.contains(name))
        log_error("Scene \"" + std::string(name) + "\" could not be built earlier; the current scene keeps running.");
    else
        return false;
    each_system([&](System& s) { s.scene_load_failed(name); });
    return true;
}

void Engine::Impl::supersede_async_load() {
    if (!async_load) return;
    // Whoever still holds the SceneLoad learns from this flag that its load was dropped; done_ and
    // progress_ stay as they were.
    async_load->failed_ = true;
    async_load.reset();
}

// Unloads the active scene, puts a new one in its place and lets the source fill it. On failure it
// may call itself to rebuild the previous scene, but it returns false even if that works, because
// the scene asked for is not the one showing.
bool Engine::Impl::switch_to(const std::string& name) {
    Scene& old = *active;
    // Copied because the old scene is freed when active is assigned below, and the name is still
    // needed for going back.
    const std::string previous = old.name();
    const int previous_index = old.build_index();
    each_system([&](System& s) { s.scene_unloading(old); });
    unload(old);
    active = std::make_unique<Scene>(engine, name, engine.build_index_of(name));
    time.scene_load_time_ = time.time_;
    // Without a source the new scene stays empty and counts as a success.
    if (!source) return true;
    bool built = false;
    {
        // The inner block closes the batch before the result is acted on, so a fallback switch
        // does not start inside it.
        ConstructionBatch batch(engine);
        built = source(*active);
    }
    if (built) return true;

    // Recorded before any attempt to go back. This ends the recursion: if the previous scene fails
    // too, its own call finds this name in the set and does not return here.
    broken_scenes.insert(name);
    const bool can_go_back = previous_index > 0 && previous != name && !broken_scenes.contains(previous);
    log_error("Scene \"" + name + "\" could not be built (the file is named above); " +
              (can_go_back ? "going back to \"" + previous + "\"" : std::string("nothing can be shown")));
    each_system([&](System& s) { s.scene_load_failed(name); });
    if (!can_go_back || !switch_to(previous)) {
        if (unshowable_scene.empty()) unshowable_scene = name;
    }
    return false;
}

// Moves the pending load on by one step per call. After a request in frame 10, calls in frames 11,
// 12 and 13 raise the progress to 0.3, 0.6 and 0.9, and a call in frame 14 switches.
void Engine::Impl::advance_async_load() {
    if (!async_load || time.frame_count() <= async_requested_frame) return;
    SceneLoad& load = *async_load;
    if (load.frames_left_ > 0) {
        --load.frames_left_;
        load.progress_ = kAsyncLoadedProgress * static_cast<float>(kAsyncLoadFrames - load.frames_left_) /
                         static_cast<float>(kAsyncLoadFrames);
        return;
    }
    // Taken out of async_load before the switch, so a load requested while switching gets an empty
    // slot and does not mark this one as failed. The local pointer keeps the SceneLoad alive for
    // the results below.
    std::shared_ptr<SceneLoad> keep = std::move(async_load);
    async_load.reset();
    bool built = switch_to(keep->name_);
    keep->progress_ = 1.0f;
    keep->done_ = true;
    keep->failed_ = !built;
}

void Engine::Impl::apply_requested_switch() {
    if (!requested_scene) return;
    // The request is cleared before the switch, so one made while switching is kept for the next
    // call.
    std::string name = std::move(*requested_scene);
    requested_scene.reset();
    switch_to(name);
}

// Hands ownership of the root and its whole subtree to the target scene. The objects stay at their
// addresses, so pointers to them remain valid.
void Engine::Impl::move_to_scene(SceneObject& root, Scene& target) {
    ++structure_version;
    std::vector<SceneObject*> subtree;
    collect_subtree(root, subtree);
    for (SceneObject* o : subtree) {
        Scene& from = *o->scene_;
        // Already there, so it keeps its place in the list.
        if (&from == &target) continue;
        auto it = std::find_if(from.objects_.begin(), from.objects_.end(),
                               [o](const auto& p) { return p.get() == o; });
        if (it == from.objects_.end()) continue;
        target.objects_.push_back(std::move(*it));
        from.objects_.erase(it);
        // Needed because the object reaches the engine and its indexes through scene_, and the
        // scene it left may be freed before it.
        o->scene_ = &target;
    }
}

// ---- Engine: scenes ----

void Engine::set_build_scenes(std::vector<std::string> names, std::function<bool(Scene&)> source) {
    build_scenes_ = std::move(names);
    impl_->source = std::move(source);
}

// If a name is listed twice, the first position is returned.
int Engine::build_index_of(std::string_view name) const {
    if (name.empty()) return -1; // placeholders for scenes that do not exist yet
    for (std::size_t i = 0; i < build_scenes_.size(); ++i)
        if (build_scenes_[i] == name) return static_cast<int>(i);
    return -1;
}

Scene& Engine::active_scene() { return *impl_->active; }
const std::string& Engine::unshowable_scene() const { return impl_->unshowable_scene; }
Scene& Engine::persistent_scene() { return *impl_->persistent; }

// Only records the request; apply_requested_switch carries it out. A later call replaces the name,
// so the last request wins.
bool Engine::load_scene(std::string_view name) {
    if (impl_->refuse_unknown(name)) return false;
    impl_->supersede_async_load();
    impl_->requested_scene = std::string(name);
    return true;
}

bool Engine::load_scene(int build_index) {
    if (build_index < 0 || build_index >= static_cast<int>(build_scenes_.size()) ||
        build_scenes_[build_index].empty()) {
        log_error("Scene " + std::to_string(build_index) +
                  " is not in the build; the current scene keeps running.");
        return false;
    }
    // Going on by name also applies the check for scenes that failed to build earlier.
    return load_scene(build_scenes_[build_index]);
}

std::shared_ptr<SceneLoad> Engine::load_scene_async(std::string_view name) {
    if (impl_->refuse_unknown(name)) return nullptr;
    impl_->supersede_async_load();
    // A waiting plain request is dropped, so the newest call decides which scene comes next.
    impl_->requested_scene.reset();
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::string(name);
    load->frames_left_ = kAsyncLoadFrames;
    impl_->async_load = load;
    impl_->async_requested_frame = time_.frame_count();
    return load;
}

bool Engine::load_scene_now(std::string_view name) {
    if (impl_->in_frame) {
        log_warning("load_scene_now was called during a frame; the switch waits for the end of "
                    "the frame (use load_scene there)");
        // Here true means the request was accepted, not that the scene was built.
        return load_scene(name);
    }
    if (impl_->refuse_unknown(name)) return false;
    impl_->supersede_async_load();
    impl_->requested_scene.reset();
    return impl_->switch_to(std::string(name));
}

Scene& Engine::reset_to_empty_scene(std::string name) {
    if (impl_->in_frame) {
        log_error("reset_to_empty_scene cannot run during a frame; the active scene is kept "
                  "(call it between frames)");
        return *impl_->active;
    }
    Scene& old = *impl_->active;
    impl_->each_system([&](System& s) { s.scene_unloading(old); });
    impl_->unload(old);
    // The index is -1 even if the name is in the build list.
    impl_->active = std::make_unique<Scene>(*this, std::move(name), -1);
    time_.scene_load_time_ = time_.time_;
    return *impl_->active;
}

void Engine::keep_across_loads(SceneObject& object) {
    if (object.transform().parent()) {
        log_warning("keep_across_loads: \"" + object.name() +
                    "\" is not a root object; only a root (with its children) can survive "
                    "scene loads, so keep its root instead");
        return;
    }
    if (object.destroy_pending()) return;
    // switch_to unloads and replaces only the active scene, so what the persistent scene owns
    // stays.
    impl_->move_to_scene(object, *impl_->persistent);
}

} // namespace engine
