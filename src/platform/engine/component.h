#pragma once
// Base of every behaviour component. A component belongs to one scene object and gets the
// callback moments below, only while it is enabled and its object is active in the
// hierarchy (on_created and on_destroyed excepted).
//
// Per-frame and physics callbacks cost nothing for types that do not override them:
// add_component<T>() records which callbacks T overrides and the engine only lists those.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/object.h"
#include "platform/engine/routine.h"

namespace physics {
struct Collision; // defined by the physics layer
}

namespace engine {

class SceneObject;
class Transform;
class TypeInfo;

// A number that grows with every object and component created (scene order for finders).
std::uint64_t next_creation_order();
namespace detail {
[[noreturn]] void component_without_object();
} // namespace detail

// Which optional callbacks a component type overrides (bit set).
enum CallbackBits : std::uint32_t {
    kCallbackFrame = 1u << 0,
    kCallbackPhysics = 1u << 1,
    kCallbackAfterFrame = 1u << 2,
    kCallbackGui = 1u << 3,
    kCallbackCollision = 1u << 4,
    kCallbackIk = 1u << 5,
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    // The object it is on. A component exists only on an object (add_component<T>).
    SceneObject& object() const {
        if (!object_) detail::component_without_object();
        return *object_;
    }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    // Fires on_enabled / on_disabled when the effective state changes.
    void set_enabled(bool on);
    // Enabled and its object active in the hierarchy: callbacks run.
    bool active_and_enabled() const;

    // The reflected type, if the type was registered (scene-file and button bindings need it).
    const TypeInfo* type_info() const;
    // A small number for its concrete type, set when it is added (component_cast.h); -1
    // before.
    std::int32_t concrete_type_number() const { return concrete_type_; }

    // ---- callback moments (override what you need) ----
    // on_created: once, when the object is first active in the hierarchy (whether or not the
    // component is enabled); inside a ConstructionBatch, when the outermost batch closes.
    // on_first_frame: once, in the update phase of the first frame that begins with the
    // component enabled and active; a component added or enabled during a frame gets it in
    // the next frame. Every other per-frame callback (physics step, frame, after frame, gui,
    // ik) starts only after on_first_frame has run.
    // on_destroyed: pairs with on_created: at the end of the frame of destroy(), or when the
    // scene unloads or the engine shuts down. A component destroyed before it was ever
    // created gets neither.
    virtual void on_created() {}      // once, when first active (before on_enabled)
    virtual void on_enabled() {}
    virtual void on_first_frame() {}  // once, before the first on_frame
    virtual void on_frame() {}
    virtual void on_physics_step() {}
    virtual void on_after_frame() {}
    virtual void on_gui() {}
    virtual void on_collision_begin(const physics::Collision&) {}
    virtual void on_ik(int /*layer*/) {}
    virtual void on_disabled() {}
    virtual void on_destroyed() {}

    // ---- resumable routines (stopped when the object is deactivated or destroyed) ----
    RoutineHandle start_routine(Routine routine);
    void stop_routine(const RoutineHandle& handle);
    void stop_all_routines();

    // ---- named delayed and repeating calls, resolved through reflected methods ----
    // The name must be a registered parameterless method; an unknown name is logged.
    // They run on scaled time in the routines phase, keep running while the component is
    // disabled (they are timers, not callbacks) and are cancelled when it is destroyed.
    // repeat_seconds <= 0 makes a one-shot call.
    void invoke(std::string_view method, float delay_seconds);
    void invoke(std::string_view method, float delay_seconds, float repeat_seconds);
    void cancel_invoke(std::string_view method);
    void cancel_invokes();
    bool is_invoking(std::string_view method) const;
    bool is_invoking() const;

private:
    friend class SceneObject;
    friend class Engine;
    friend class CallbackList;
    friend class RoutineScheduler;
    friend class InvokeScheduler;
    friend class ComponentIndex;
    static constexpr int kListCount = 5; // frame, physics, after frame, gui, ik

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;        // on_created has run
    bool started_ = false;        // on_first_frame has run
    bool enabled_notified_ = false; // on_enabled ran without a matching on_disabled
    // Read by the per-frame walks: on_enabled ran, on_first_frame ran, not being destroyed.
    bool ticking_ = false;
    bool start_queued_ = false;   // waiting for its on_first_frame
    bool batch_queued_ = false;   // waiting for a ConstructionBatch to close
    bool finalized_ = false;      // on_destroyed has run; freed at the end of the frame
    std::uint32_t callbacks_ = 0; // CallbackBits of the concrete type
    int routine_count_ = 0;       // running routines it owns
    int invoke_count_ = 0;        // delayed calls it has scheduled
    std::int32_t slots_[kListCount] = {-1, -1, -1, -1, -1}; // places in the per-frame lists
    std::int32_t index_bucket_ = -1; // place in the engine's index by type
    std::int32_t index_slot_ = -1;
    std::int32_t concrete_type_ = -1;
    std::uint64_t order_ = 0;        // creation order, for answers in scene order
    mutable const TypeInfo* type_info_ = nullptr;
    mutable bool type_info_looked_up_ = false;
};

namespace detail {
template <class T>
constexpr std::uint32_t callback_bits() {
    std::uint32_t bits = 0;
    if constexpr (!std::is_same_v<decltype(&T::on_frame), decltype(&Component::on_frame)>)
        bits |= kCallbackFrame;
    if constexpr (!std::is_same_v<decltype(&T::on_physics_step),
                                  decltype(&Component::on_physics_step)>)
        bits |= kCallbackPhysics;
    if constexpr (!std::is_same_v<decltype(&T::on_after_frame),
                                  decltype(&Component::on_after_frame)>)
        bits |= kCallbackAfterFrame;
    if constexpr (!std::is_same_v<decltype(&T::on_gui), decltype(&Component::on_gui)>)
        bits |= kCallbackGui;
    if constexpr (!std::is_same_v<decltype(&T::on_collision_begin),
                                  decltype(&Component::on_collision_begin)>)
        bits |= kCallbackCollision;
    if constexpr (!std::is_same_v<decltype(&T::on_ik), decltype(&Component::on_ik)>)
        bits |= kCallbackIk;
    return bits;
}
} // namespace detail

} // namespace engine
