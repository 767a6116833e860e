#include "platform/shooter/world_recenter.h"

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"

namespace shooter {

IRONCONVOY_COMPONENT(WorldRecenter) { type.field("threshold", &WorldRecenter::threshold); }

void WorldRecenter::recenter(engine::Vec3 offset) {
    // A rare step (once per couple of kilometres): walking the roots is fine here.
    for (engine::SceneObject* o : object().scene().root_objects())
        o->transform().set_position(o->transform().position() - offset);
    total_shift += offset;
    recenter_time = static_cast<float>(engine::time().time());
}

void WorldRecenter::on_frame() {
    if (threshold <= 0.0f) return;
    const engine::Vec3 p = transform().position();
    if (p.x * p.x + p.z * p.z > threshold * threshold) recenter({p.x, 0.0f, p.z});
}

} // namespace shooter
