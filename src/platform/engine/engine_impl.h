#pragma once
// Internal: the insides of Engine, shared by the engine's source files.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/engine/callback_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/invoke_scheduler.h"
#include "platform/engine/object_index.h"
#include "platform/engine/routine_scheduler.h"

namespace engine {

enum CallbackListKind { kListFrame, kListPhysics, kListAfterFrame, kListGui, kListIk };

struct Engine::Impl {
    explicit Impl(Engine& owner);

    Engine& engine;
    Time& time;
    SystemClock system_clock;
    // Declared before the scenes, so they outlive every object and component in them.
    ComponentIndex components;
    ObjectIndex objects_by_name{&SceneObject::name_slot_};
    ObjectIndex objects_by_tag{&SceneObject::tag_slot_};
    std::uint64_t structure_version = 0;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    SceneSource source;

    // ---- per-frame callbacks (lifecycle.cpp) ----
    CallbackList frame_list{kListFrame};
    CallbackList physics_list{kListPhysics};
    CallbackList after_frame_list{kListAfterFrame};
    CallbackList gui_list{kListGui};
    CallbackList ik_list{kListIk};
    // Waiting for on_first_frame: queued this frame / taken at the start of this frame.
    std::vector<Ref<Component>> start_pending;
    std::vector<Ref<Component>> starting;
    RoutineScheduler routines;
    InvokeScheduler invokes;

    int batch_depth = 0;
    std::vector<Ref<Component>> batch_queue;

    // Registers a new component and runs its activation if its object is active.
    void attach(Component& c);
    // Brings on_created / on_enabled / on_disabled in line with the component's enabled
    // flag and its object's activity. Level-triggered, so nested changes settle.
    void update_state(Component& c);
    // Called for each component of an object whose activity in the hierarchy changed.
    void activity_changed(Component& c, bool active);
    void run_first_frames();
    void close_batch();

    // ---- destruction (destruction.cpp) ----
    struct TimedDestroy {
        Ref<SceneObject> object;
        Ref<Component> component;
        double due;
    };
    std::vector<Ref<SceneObject>> doomed_objects;
    std::vector<Ref<Component>> doomed_components;
    std::vector<TimedDestroy> timed_destroys;

    // Marks for destruction now: callbacks, routines and delayed calls stop at once.
    void doom(SceneObject& o);
    void doom(Component& c);
    void process_timed_destroys();
    void mark(Component& c);
    void remove_from_lists(Component& c);
    void finish(Component& c);    // its last callbacks
    void finish(SceneObject& o);
    // Runs on_disabled / on_destroyed of everything doomed, then frees it.
    void finalize_doomed();
    // Destroys every object of the scene (callbacks included); the Scene itself stays.
    void unload(Scene& scene);

    // ---- scenes (scene_switch.cpp) ----
    std::optional<std::string> requested_scene;
    std::shared_ptr<SceneLoad> async_load;
    std::int64_t async_requested_frame = 0;

    // Logs and tells the systems; true when `name` is not in the build or its scene could
    // not be built before.
    bool refuse_unknown(std::string_view name);
    std::set<std::string, std::less<>> broken_scenes; // their files could not be built
    std::string unshowable_scene; // set when a scene broke with nothing to go back to
    void supersede_async_load();
    // Unloads the active scene and builds `name` in its place. When `name` cannot be built,
    // goes back to the scene it replaced (a fresh copy), unless that was the first scene
    // of the build, whose only job is to lead on: then nothing can be shown.
    bool switch_to(const std::string& name);
    void advance_async_load();
    void apply_requested_switch();
    // Moves `root` and its children into `target`.
    void move_to_scene(SceneObject& root, Scene& target);

    // ---- systems ----
    std::vector<System*> systems;
    int systems_walking = 0;
    bool systems_dirty = false;
    template <class F>
    void each_system(F&& call) {
        ++systems_walking;
        for (std::size_t i = 0; i < systems.size(); ++i)
            if (System* s = systems[i]) call(*s);
        if (--systems_walking == 0 && systems_dirty) {
            std::erase(systems, nullptr);
            systems_dirty = false;
        }
    }

    bool in_frame = false;
};

} // namespace engine
