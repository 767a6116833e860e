#pragma once
// What the kit's NPC parts (registry, damage receiver, spawner, attack, move triggers, the
// player's use action) know of a soldier's brain. The game's AI derives from this; the kit
// never includes game code, so everything it reads or writes on a soldier is here, under
// the names the AI uses for them.

#include "platform/engine/asset_path.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/shooter/usable.h"

namespace engine {
class SceneObject;
}
namespace audio {
class AudioSource;
}
namespace nav {
class NavAgent;
}

namespace shooter {

class NpcSpawner;
class WaypointGroup;

class NpcAgent : public Usable {
public:
    // ---- configuration the kit reads ----
    int factionNum = 1;              // 1 is the player's side
    bool ignoreFriendlyFire = false; // does not turn on the player who hurt it
    bool huntPlayer = false;
    bool standWatch = false;
    bool walkOnPatrol = true;
    bool followPlayer = false;
    bool leadPlayer = false;         // the squad's move order leaves it out
    float pickNextDestDist = 2.5f;   // metres: arrival radius
    float eyeHeight = 0.4f;          // metres above its position
    float sneakRangeMod = 0.4f;      // detection range factor on a crouched player
    engine::Ref<WaypointGroup> waypointGroup;
    int firstWaypoint = 1;           // 1-based
    engine::AssetPath moveToFx1, moveToFx2; // answers to the squad's move order

    // ---- state the kit reads and writes ----
    bool spawned = false;                  // made by a spawner, which starts it
    engine::Ref<NpcSpawner> spawnerComponent;
    bool playerAttacked = false;           // the player hurt it (a friend turns hostile)
    float attackedTime = -16.0f;           // scaled clock of the last hit taken
    bool damaged = false;                  // has already turned on an attacker
    engine::Ref<engine::SceneObject> target;
    float targetEyeHeight = 0.0f;
    engine::Ref<NpcAgent> TargetAIComponent; // the target's brain when it is a soldier
    engine::Vec3 lastVisibleTargetPosition{};
    bool heardPlayer = false;
    bool orderedMove = false;
    bool cancelRotate = false;
    bool followed = false;                 // sent by a move trigger that waits for arrival
    float attackTime = -16.0f;             // counts as firing until this scaled time
    engine::Ref<audio::AudioSource> vocalFx;

    // ---- what the kit asks of it ----
    // Starts the spawning routine afresh (the spawner, after setting it up).
    virtual void StartSpawn() = 0;
    virtual void GoToPosition(engine::Vec3 position, bool runToPos) = 0;
    virtual void StartRotateTowards(engine::Vec3 position, float rotationSpeed, float turnTimer,
                                    bool attacking) = 0;
    // The player used it.
    virtual void CommandNPC() = 0;
    // Killed: stop moving and thinking (every routine ends).
    virtual void StopForDeath() = 0;
    virtual nav::NavAgent* navigation_agent() const = 0;

    void on_use(PlayerController&) override { CommandNPC(); }
};

// Whether a soldier of faction `self` fights soldiers of faction `other`.
inline bool factions_hostile(int self, int other) {
    switch (self) {
    case 1: return other == 2 || other == 3;
    case 2: return other == 1 || other == 3;
    case 3: return other != 3;
    default: return false;
    }
}

} // namespace shooter
