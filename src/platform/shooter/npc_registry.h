#pragma once
// The soldiers of a level, on the scene object "NPC Manager": each soldier adds itself on
// its first frame and its damage receiver takes it off at death. Answers a soldier's
// question "whom should I fight?" (the closest hostile soldier, or the player when nearer
// and not sneaking past) and sends the player's squad to a point.
//
// F3 (or set_perception_overlay) shows every soldier's perception at once; T sends the
// squad to the point the crosshair rests on.

#include <cstdint>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace shooter {

class NpcAgent;
class PlayerWalker;

class NpcRegistry : public engine::Component {
public:
    std::vector<engine::Ref<NpcAgent>> npcs;
    // What the squad-move ray stops at: the ground, the world and cover.
    std::uint32_t squadMoveMask = (1u << 0) | (1u << 10) | (1u << 11) | (1u << 13);

    void add(NpcAgent& npc);
    void remove(const NpcAgent& npc);

    // Writes the closest target within `range` into `npc` (target, targetEyeHeight,
    // TargetAIComponent, lastVisibleTargetPosition); leaves it alone when there is none.
    void FindClosestTarget(engine::SceneObject& self, NpcAgent& npc, engine::Vec3 position, float range,
                           int faction);
    // Every following (or already ordered) soldier of the player's side runs to `point`.
    void GroupMove(engine::Vec3 point);

    static NpcRegistry* find(); // the one on "NPC Manager"
    static bool perception_overlay();
    static void set_perception_overlay(bool on);

    void on_created() override;
    void on_frame() override;
};

// The player the soldiers look for: the object tagged "Player", and its walker.
engine::SceneObject* npc_player();
PlayerWalker* npc_player_walker();

} // namespace shooter
