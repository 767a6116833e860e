/*
 * Creates soldiers and hands each one its orders. The first frame, the player entering the zone
 * and outside callers all end in Spawn, which places the copies in a row, fills in their fields,
 * starts them and records them in spawnedNpcs. Each soldier keeps a reference back to its spawner,
 * through which NpcDamage::die calls remove.
 */
#include "platform/shooter/npc_spawner.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/npc_agent.h"
#include "platform/shooter/npc_registry.h"
#include "platform/shooter/waypoint_group.h"

namespace shooter {

IRONCONVOY_COMPONENT(NpcSpawner) {
    type.field("npcTemplate", &NpcSpawner::npcTemplate)
        .field("count", &NpcSpawner::count)
        .field("spawnOnStart", &NpcSpawner::spawnOnStart)
        .field("zoneSize", &NpcSpawner::zoneSize)
        .field("huntPlayer", &NpcSpawner::huntPlayer)
        .field("waypointGroup", &NpcSpawner::waypointGroup)
        .field("firstWaypoint", &NpcSpawner::firstWaypoint)
        .field("goToPoint", &NpcSpawner::goToPoint)
        .method("Spawn", &NpcSpawner::Spawn);
}

void NpcSpawner::on_first_frame() {
    if (spawnOnStart) Spawn();
}

void NpcSpawner::on_frame() {
    // Both x and z must be above zero for the zone to exist. Soldiers made by spawnOnStart or by a
    // direct call do not use the zone up.
    if (zone_used_ || zoneSize.x <= 0.0f || zoneSize.z <= 0.0f) return;
    engine::SceneObject* player = npc_player();
    if (!player || !player->active_in_hierarchy()) return;
    const engine::Vec3 d = player->transform().position() - transform().position();
    if (std::abs(d.x) > 0.5f * zoneSize.x || std::abs(d.z) > 0.5f * zoneSize.z) return;
    // A height of zero means no limit: a size of (10, 0, 6) accepts the player within 5 m on x and
    // 3 m on z at any height.
    if (zoneSize.y > 0.0f && std::abs(d.y) > 0.5f * zoneSize.y) return;
    // Without this flag a player standing in the zone would bring a new group every frame.
    zone_used_ = true;
    Spawn();
}

void NpcSpawner::Spawn() {
    // The first soldier stands on the spawner itself and the next ones at 1.5 m and 3 m along its
    // right side. A count of zero or less makes none.
    for (int i = 0; i < count; ++i) {
        // Side by side, a metre and a half apart.
        const engine::Vec3 at = transform().position() + transform().right() * (1.5f * static_cast<float>(i));
        engine::SceneObject* made = engine::instantiate(npcTemplate, at, transform().rotation());
        if (!made) return;
        NpcAgent* npc = made->get_component<NpcAgent>();
        if (!npc) {
            engine::log_warning("NpcSpawner " + object().name() + ": the template has no soldier brain");
            continue;
        }
        npc->spawnerComponent = engine::Ref<NpcSpawner>(this);
        // Only ever switched on, so a template that already hunts the player keeps doing so.
        if (huntPlayer) npc->huntPlayer = true;
        npc->spawned = true;
        npc->waypointGroup = waypointGroup;
        npc->firstWaypoint = firstWaypoint;
        npc->walkOnPatrol = false;
        npc->standWatch = false;
        // The fields above have to be in place before this call starts the soldier; the order to
        // goToPoint follows it.
        npc->StartSpawn();
        if (engine::SceneObject* point = goToPoint.get()) npc->GoToPosition(point->transform().position(), true);
        spawnedNpcs.emplace_back(npc);
    }
}

void NpcSpawner::remove(const NpcAgent& npc) {
    // Entries whose soldier has gone are dropped in the same pass, besides the one asked for.
    spawnedNpcs.erase(std::remove_if(spawnedNpcs.begin(), spawnedNpcs.end(),
                                     [&](const engine::Ref<NpcAgent>& n) { return !n.get() || n.get() == &npc; }),
                      spawnedNpcs.end());
}

} // namespace shooter
