#pragma once
// The running engine: scenes, the frame loop, time, finding and destruction.
//
// One Engine is current at a time (the executable's, or a test's own); game code reaches it
// through the free functions at the bottom, since components find each other at run time.
//
// Frame order (run_frame):
//   1. systems: begin_frame (input)
//   2. fixed physics steps: on_physics_step callbacks, systems: simulate (collision begins)
//   3. on_first_frame then on_frame callbacks
//   4. routines, then delayed calls
//   5. asynchronous scene loads that completed
//   6. on_after_frame callbacks
//   7. systems: animate (animation; it calls run_ik_callbacks)
//   8. systems: render (3D)
//   9. systems: draw_ui (retained UI; it calls run_gui_callbacks)
//  10. systems: end_frame; destruction; then a requested scene switch
//
// Changes made while a list is walked (new components, destruction, activation) are safe:
// additions join the next walk, destruction waits for the end of the frame. An object or
// component marked for destruction gets no more per-frame callbacks, routines or delayed
// calls and drops out of the finders, but answers until its on_disabled / on_destroyed run
// at the end of the frame; then it is freed and every Ref to it reads empty.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/component_index.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"

namespace engine {

class TemplateAsset;
class Engine;

// A subsystem the engine calls at fixed moments of the frame (physics, animation,
// rendering, UI). Systems outlive the frames they are registered for.
class System {
public:
    virtual ~System() = default;
    virtual void begin_frame() {}
    virtual void simulate(float /*fixed_dt*/) {}
    virtual void animate(float /*dt*/) {}
    virtual void render() {}
    virtual void draw_ui() {}
    virtual void end_frame() {}
    // A scene is about to be destroyed (its objects still answer).
    virtual void scene_unloading(Scene&) {}
    // A load of `name` was refused (not in the build) or its scene could not be built: the
    // scene that asked stays, or came back. The reason is in the log.
    virtual void scene_load_failed(std::string_view /*name*/) {}
};

// Fills a freshly created scene with its content. Returns false when the scene could not
// be built at all (the reason is logged by the source).
using SceneSource = std::function<bool(Scene& scene)>;

// Handle of an asynchronous scene load.
class SceneLoad {
public:
    const std::string& scene_name() const { return name_; }
    float progress() const { return progress_; } // 0..1
    bool done() const { return done_; }
    bool failed() const { return failed_; }

private:
    friend class Engine;
    std::string name_;
    float progress_ = 0.0f;
    bool done_ = false;
    bool failed_ = false;
    int frames_left_ = 0;
};

// While alive, components added anywhere get on_created / on_enabled only when the
// outermost batch closes, in creation order. Scene loads and template instantiation use it
// so that callbacks see fully configured objects.
class ConstructionBatch {
public:
    ConstructionBatch(); // on the current engine (none: does nothing)
    explicit ConstructionBatch(Engine& engine);
    ~ConstructionBatch();
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;

private:
    Engine* engine_;
};

class Engine {
public:
    // `clock` must outlive the engine; nullptr uses the system clock.
    explicit Engine(Clock* clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine in use (the most recently constructed one still alive), or nullptr.
    static Engine* current();

    void run_frame();
    bool in_frame() const;
    // Walks the on_gui callbacks; the UI system calls it from draw_ui.
    void run_gui_callbacks();
    // Walks the on_ik callbacks for one animator layer; the animation system calls it.
    void run_ik_callbacks(int layer);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Clock& clock() { return *clock_; }

    // ---- scenes ----
    // Scenes that can be loaded by name, in build order (index = build index), and what
    // builds them. A name outside the list is refused with an error in the log.
    void set_build_scenes(std::vector<std::string> names, std::function<bool(Scene&)> source);
    const std::vector<std::string>& build_scenes() const { return build_scenes_; }
    int build_index_of(std::string_view name) const; // -1 when not in the build

    Scene& active_scene();
    // Holds the objects that survive scene loads.
    Scene& persistent_scene();
    // Replaces the active scene at the end of this frame. Returns false (and logs, keeping
    // the current scene) when the name is not in the build. Of several requests made before
    // a switch happens (this one or load_scene_async), the last one wins; a superseded
    // asynchronous load reads failed().
    bool load_scene(std::string_view name);
    bool load_scene(int build_index);
    // Progress rises over three frames to 0.9; in the fourth the scene is switched in the
    // scene-load phase (5) and the handle reads done() with progress 1. nullptr when refused.
    std::shared_ptr<SceneLoad> load_scene_async(std::string_view name);
    // Replaces the active scene right now, outside any frame (start-up, tests). Called
    // during a frame it falls back to load_scene (with a warning).
    bool load_scene_now(std::string_view name);
    // An empty active scene with this name, outside the build (tests, tools). Outside frames
    // only: during a frame it logs an error and returns the active scene unchanged.
    Scene& reset_to_empty_scene(std::string name);
    // Moves a root object (and its children) to the persistent scene. A child object is
    // refused with a warning: keep its root instead.
    void keep_across_loads(SceneObject& object);

    // ---- destruction (deferred to the end of the frame) ----
    void destroy(SceneObject& object, float delay_seconds = 0.0f);
    void destroy(Component& component, float delay_seconds = 0.0f);
    // Immediate: only outside frames (tests and tools); during a frame it falls back to
    // destroy() with a warning.
    void destroy_now(SceneObject& object);

    // ---- finding, in the active and persistent scenes ----
    // Answers come from indexes kept as objects and components come and go, in scene
    // order (the active scene first, then creation order), at a cost that grows with the
    // matches, not with the scene. The overloads taking a vector fill the caller's buffer
    // (cleared first), so a caller that keeps it allocates nothing once it has grown.
    SceneObject* find_with_tag(std::string_view tag) const; // active objects only
    std::vector<SceneObject*> find_all_with_tag(std::string_view tag) const;
    void find_all_with_tag(std::string_view tag, std::vector<SceneObject*>& out) const;
    SceneObject* find(std::string_view name) const; // active objects only
    template <class T>
    T* find_component(bool include_inactive = false) const;
    template <class T>
    std::vector<T*> find_components(bool include_inactive = false) const;
    template <class T>
    void find_components(std::vector<T*>& out, bool include_inactive = false) const;
    // Every object, in scene order (a walk of the whole scene: tools and tests).
    std::vector<SceneObject*> all_objects(bool include_inactive) const;
    // Bumped whenever the scenes' structure changes: an object or component created or
    // freed, an object re-parented or moved between scenes. Systems that keep their own
    // lists of what they serve rebuild them when it moves, instead of walking each frame.
    std::uint64_t structure_version() const;

    // ---- systems ----
    // Called in the order added. The engine's destructor calls no system.
    void add_system(System* system);
    void remove_system(System* system);

    // Asked to quit (by the game or the window); the runner checks it each frame.
    // Non-empty once a scene could not be built and there was no scene to go back to: the
    // name of that scene. Nothing can be shown; the executable ends.
    const std::string& unshowable_scene() const;
    void request_quit() { quit_requested_ = true; }
    bool quit_requested() const { return quit_requested_; }

    // The engine's insides (engine_impl.h), for the engine's own source files only.
    struct Impl;
    static Impl& impl_of(Engine& engine) { return *engine.impl_; }
    // The index finding by type reads (the templates below).
    ComponentIndex& component_index() const;
    const Scene* persistent_scene_if_any() const;

private:
    friend class SceneObject;
    friend class Component;
    friend class ConstructionBatch;
    friend class Transform;
    friend class Scene;
    std::unique_ptr<Impl> impl_;
    Clock* clock_;
    Time time_;
    std::vector<std::string> build_scenes_;
    bool quit_requested_ = false;
};

namespace detail {
inline bool findable(const Component& c, bool include_inactive) {
    const SceneObject& o = c.object();
    if (c.destroy_pending() || o.destroy_pending()) return false;
    return include_inactive || (c.enabled() && o.active_in_hierarchy());
}
} // namespace detail

template <class T>
T* Engine::find_component(bool include_inactive) const {
    static_assert(std::is_base_of_v<Component, T>, "find_component<T>: T must derive from engine::Component");
    ComponentIndex& index = component_index();
    const Scene* persistent = persistent_scene_if_any();
    Component* best = nullptr;
    for (int b : index.buckets_of<T>())
        for (Component* c : index.bucket(b))
            if (detail::findable(*c, include_inactive) && (!best || ComponentIndex::before(*c, *best, persistent)))
                best = c;
    return static_cast<T*>(best);
}

template <class T>
void Engine::find_components(std::vector<T*>& out, bool include_inactive) const {
    static_assert(std::is_base_of_v<Component, T>, "find_components<T>: T must derive from engine::Component");
    out.clear();
    ComponentIndex& index = component_index();
    for (int b : index.buckets_of<T>())
        for (Component* c : index.bucket(b))
            if (detail::findable(*c, include_inactive)) out.push_back(static_cast<T*>(c));
    const Scene* persistent = persistent_scene_if_any();
    std::sort(out.begin(), out.end(),
              [persistent](const T* a, const T* b) { return ComponentIndex::before(*a, *b, persistent); });
}

template <class T>
std::vector<T*> Engine::find_components(bool include_inactive) const {
    std::vector<T*> out;
    find_components(out, include_inactive);
    return out;
}

// ---- free functions over the current engine (asserts that one exists) ----
Engine& current_engine();
inline Time& time() { return current_engine().time(); }
inline SceneObject* find_with_tag(std::string_view tag) { return current_engine().find_with_tag(tag); }
inline SceneObject* find(std::string_view name) { return current_engine().find(name); }
template <class T>
T* find_component(bool include_inactive = false) {
    return current_engine().find_component<T>(include_inactive);
}
template <class T>
std::vector<T*> find_components(bool include_inactive = false) {
    return current_engine().find_components<T>(include_inactive);
}
template <class T>
void find_components(std::vector<T*>& out, bool include_inactive = false) {
    current_engine().find_components<T>(out, include_inactive);
}
inline void destroy(SceneObject& o, float delay = 0.0f) { current_engine().destroy(o, delay); }
inline void destroy(Component& c, float delay = 0.0f) { current_engine().destroy(c, delay); }

} // namespace engine
