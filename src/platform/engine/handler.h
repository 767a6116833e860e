#pragma once
// A bound call, as UI buttons keep them: in a scene file
//   {"target": "ctl", "method": "PlayBtn"}
//   {"target": "shop", "method": "BuyGun", "arg": 2}
//   {"target": "menu", "method": "ShowPanel", "arg": {"ref": "settings"}}
// The method is looked up by name on the target object's components when the call
// happens, so a handler survives components being added or replaced.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/object.h"

namespace engine {

class Component;
class SceneObject;

// The value a one-argument method is called with.
struct MethodArgument {
    nlohmann::json value;     // as written in the file; null when there is no argument
    Ref<SceneObject> object;  // resolved from {"ref": "id"} when the file was loaded
    Ref<Component> component; // resolved from {"ref": "id", "component": "Type"}
};

struct Handler {
    Ref<SceneObject> target;
    std::string method;
    MethodArgument arg;

    // Calls `method` on the first component of the target that has it (registered
    // methods only). Logs a warning and returns false when the target is gone, no
    // component has the method, or the argument does not fit its parameter.
    bool call() const;
};

// Calls every handler in order (a button's click list).
void call_handlers(const std::vector<Handler>& handlers);

} // namespace engine
