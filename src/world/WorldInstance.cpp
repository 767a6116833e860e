/*
 * Instantiates the referenced template as a child of its object, at that object's position and
 * rotation; with an empty path it logs a warning and creates nothing.
 */
#include "world/WorldInstance.h"

#include "platform/engine/instantiate.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

void WorldInstance::on_created() {
    if (world.path.empty()) {
        engine::log_warning("WorldInstance on \"" + object().name() + "\": no world template");
        return;
    }
    engine::instantiate(world, transform().position(), transform().rotation(), &transform());
}

IRONCONVOY_COMPONENT(WorldInstance) { type.field("world", &WorldInstance::world); }
