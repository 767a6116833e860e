/*
 * Holds an ordered list of waypoint objects and converts between index and object.
 */
#include "platform/shooter/waypoint_group.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

namespace shooter {

IRONCONVOY_COMPONENT(WaypointGroup) { type.field("wayPoints", &WaypointGroup::wayPoints); }

void WaypointGroup::on_created() {
    // A list filled beforehand wins; otherwise the direct children are taken in their order.
    if (!wayPoints.empty()) return;
    for (engine::Transform* child : transform().children()) wayPoints.emplace_back(&child->object());
}

engine::SceneObject* WaypointGroup::at(int index) const {
    // Callers must handle null, for an index out of range as well as for an empty reference.
    if (index < 0 || index >= count()) return nullptr;
    return wayPoints[static_cast<std::size_t>(index)].get();
}

int WaypointGroup::index_of(const engine::SceneObject* waypoint) const {
    // Without this test a null would match an empty entry. For duplicates the lowest index is
    // returned.
    if (!waypoint) return -1;
    for (int i = 0; i < count(); ++i)
        if (wayPoints[static_cast<std::size_t>(i)].get() == waypoint) return i;
    return -1;
}

} // namespace shooter
