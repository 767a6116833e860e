#pragma once
// Makes soldiers from a template at its own position: at start (`spawnOnStart`), when the
// player walks into its zone (`zoneSize` above zero, once), or when Spawn is called by a
// level event. Each soldier it makes is set up as its own (hunting when `huntPlayer`, on
// `waypointGroup` from `firstWaypoint`, running, not standing watch) before its brain
// starts, and may be sent on to `goToPoint`.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/asset_path.h"

namespace engine {
class SceneObject;
}

namespace shooter {

class NpcAgent;
class WaypointGroup;

class NpcSpawner : public engine::Component {
public:
    engine::TemplateRef npcTemplate;
    int count = 1;                 // soldiers per Spawn
    bool spawnOnStart = false;
    engine::Vec3 zoneSize{};       // metres; the player entering this box around it spawns once
    bool huntPlayer = false;
    engine::Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;
    engine::Ref<engine::SceneObject> goToPoint; // optional: sent there running after spawning

    std::vector<engine::Ref<NpcAgent>> spawnedNpcs; // alive

    void Spawn();
    void remove(const NpcAgent& npc);

    void on_first_frame() override;
    void on_frame() override;

private:
    bool zone_used_ = false;
};

} // namespace shooter
