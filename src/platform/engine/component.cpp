/*
 * Handles a component's enabled flag, its routines and its named delayed calls. Requests are
 * checked against the component's own pointer, flags and counters, then passed to the engine that
 * owns its scene. The counters let bulk stopping, cancelling and querying return without touching
 * the engine when nothing is scheduled.
 */
#include "platform/engine/component.h"

#include <typeindex>

#include "platform/engine/check.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace engine {

namespace {

// Takes the engine from the component's scene, which need not be the current one. object() does
// not return without an object, so callers test object_ or a non-zero counter first.
Engine::Impl& impl_of(const Component& c) {
    return Engine::impl_of(c.object().scene().engine());
}

// The registered name, or the C++ name for a type that was never registered.
std::string type_name_of(const Component& c) {
    if (const TypeInfo* info = c.type_info()) return info->name();
    return cpp_type_name(typeid(c));
}

} // namespace

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    // Stored before update_state, which gets only the component and has to read the new value from
    // it.
    enabled_ = on;
    if (object_) impl_of(*this).update_state(*this);
}

bool Component::active_and_enabled() const {
    return enabled_ && object_ && object_->active_in_hierarchy() && !destroy_pending_;
}

const TypeInfo* Component::type_info() const {
    // The separate flag is needed because nullptr is a valid answer: a miss is cached too, even if
    // the type is registered later.
    if (!type_info_looked_up_) {
        type_info_ = types().find(std::type_index(typeid(*this)));
        type_info_looked_up_ = true;
    }
    return type_info_;
}

// ---- routines ----

RoutineHandle Component::start_routine(Routine routine) {
    if (!routine.valid()) return {};
    // enabled_ is not tested, so a disabled component on an active object can still start a
    // routine.
    if (!object_ || destroy_pending_ || !object_->active_in_hierarchy()) {
        log_error("start_routine on " + type_name_of(*this) + " of \"" +
                  (object_ ? object_->name() : std::string("(no object)")) +
                  "\": the object is inactive or being destroyed, so the routine does not run "
                  "(activate the object first)");
        return {};
    }
    return impl_of(*this).routines.start(*this, std::move(routine));
}

void Component::stop_routine(const RoutineHandle& handle) { handle.stop(); }

void Component::stop_all_routines() {
    if (routine_count_ > 0) impl_of(*this).routines.stop_all(*this);
}

// ---- named delayed calls ----

void Component::invoke(std::string_view method, float delay_seconds) {
    invoke(method, delay_seconds, 0.0f);
}

void Component::invoke(std::string_view method, float delay_seconds, float repeat_seconds) {
    // Unlike start_routine, this accepts a component on an inactive object, and it drops the
    // refused cases without logging.
    if (!object_ || destroy_pending_) return;
    const TypeInfo* info = type_info();
    const MethodInfo* m = info ? info->find_method(method) : nullptr;
    if (!m || !m->call) {
        log_error("invoke: " + type_name_of(*this) + " has no registered method \"" +
                  std::string(method) + "\" without parameters (object \"" + object_->name() + "\")");
        return;
    }
    impl_of(*this).invokes.add(*this, *m, method, delay_seconds, repeat_seconds);
}

void Component::cancel_invoke(std::string_view method) {
    if (invoke_count_ > 0) impl_of(*this).invokes.cancel(*this, method);
}

void Component::cancel_invokes() {
    if (invoke_count_ > 0) impl_of(*this).invokes.cancel_all(*this);
}

bool Component::is_invoking(std::string_view method) const {
    return invoke_count_ > 0 && impl_of(*this).invokes.has(*this, method);
}

bool Component::is_invoking() const { return invoke_count_ > 0; }

} // namespace engine
