/*
 * Runs a bound method by name: call() walks the target's live components, asks the registered type
 * of each for the method, and invokes the first match with the stored argument.
 */
#include "platform/engine/handler.h"

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace engine {

bool Handler::call() const {
    if (method.empty()) return false; // nothing bound
    SceneObject* object = target.get();
    if (!object) {
        log_warning("handler \"" + method + "\": the target object no longer exists");
        return false;
    }
    for (const auto& c : object->components()) {
        if (c->destroy_pending()) continue;
        // Looked up by dynamic type; a component of an unregistered type has no info and is passed
        // over.
        const TypeInfo* info = types().find(std::type_index(typeid(*c)));
        const MethodInfo* m = info ? info->find_bindable(method) : nullptr;
        if (!m) continue;
        if (!m->call_with(*c, arg)) {
            log_warning("handler \"" + method + "\" on \"" + object->name() + "\": the argument " +
                        arg.value.dump() + " does not fit its " + m->arg_type() + " parameter");
            return false;
        }
        // Returning right after the call also keeps the loop from stepping on through a component
        // list that the method may have changed.
        return true;
    }
    log_warning("handler \"" + method + "\": no component of \"" + object->name() +
                "\" has that method");
    return false;
}

void call_handlers(const std::vector<Handler>& handlers) {
    // A handler may change the list's owner (a button disabling its own panel), so the
    // list is copied first.
    std::vector<Handler> copy = handlers;
    for (const Handler& h : copy) h.call();
}

} // namespace engine
