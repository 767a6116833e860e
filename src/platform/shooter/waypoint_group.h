#pragma once
// A patrol route: waypoints in walking order. Without a list in the scene file the
// group's children are the route, in their order.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace shooter {

class WaypointGroup : public engine::Component {
public:
    std::vector<engine::Ref<engine::SceneObject>> wayPoints;

    int count() const { return static_cast<int>(wayPoints.size()); }
    // nullptr outside 0..count()-1 or when that waypoint is gone.
    engine::SceneObject* at(int index) const;
    // -1 when `waypoint` is not on the route.
    int index_of(const engine::SceneObject* waypoint) const;

    void on_created() override;
};

} // namespace shooter
