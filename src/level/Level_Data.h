#pragma once
// What makes one level of the gameplay scene: its root object, where the players stand,
// the items it places, its chain of finish points, its clock and its reward brackets.
// Plain scene-supplied data: nothing here sets a value, the game only reads them.

#include <cstdint>
#include <string>
#include <vector>

#include "level/Reward_Data.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

// A player character (index into GameController.Players, 0-based) and its start pose.
struct PlayerSpawn {
    std::int32_t PlayerIndex = 0;
    engine::Ref<engine::SceneObject> SpawnPoint; // its transform is the start pose
};

// An object moved to its spawn point at level start.
struct ItemSpawner {
    engine::Ref<engine::SceneObject> Item;
    engine::Ref<engine::SceneObject> SpawnPoint;
};

// One finish point with the instruction shown while it is the current objective.
struct Objectives_Info {
    engine::Ref<engine::SceneObject> FinishPoint; // may be empty
    std::string Instruction;
};

// Level n (1-based) is element n - 1 of GameController.Levels.
struct Level_Data {
    engine::Ref<engine::SceneObject> LevelObject; // root of what only this level holds
    PlayerSpawn PrimaryPlayer;
    bool EnableSecondarySpawns = false;
    std::vector<PlayerSpawn> SecondaryPlayers; // other characters than the primary one
    std::vector<ItemSpawner> Items;
    std::vector<Objectives_Info> Objectives; // in the order they are shown
    bool isTimeBased = false;
    std::int32_t Minutes = 0; // level time = Minutes * 60 + Seconds seconds
    std::int32_t Seconds = 0;
    bool GiveReward = false;
    std::vector<Reward_Data> RewardLevels; // brackets by remaining time
};
