/*
 * Registers the records that describe a level with the engine's reflection, by member name.
 * Level_Data is the outer one and holds the other three, singly or in lists.
 */
#include "level/Level_Data.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

IRONCONVOY_RECORD(PlayerSpawn) {
    type.field("PlayerIndex", &PlayerSpawn::PlayerIndex).field("SpawnPoint", &PlayerSpawn::SpawnPoint);
}

IRONCONVOY_RECORD(ItemSpawner) {
    type.field("Item", &ItemSpawner::Item).field("SpawnPoint", &ItemSpawner::SpawnPoint);
}

// FinishPoint may be empty, which leaves an objective that has only its instruction.
IRONCONVOY_RECORD(Objectives_Info) {
    type.field("FinishPoint", &Objectives_Info::FinishPoint)
        .field("Instruction", &Objectives_Info::Instruction);
}

// Minutes and Seconds are separate fields that add up: 1 and 30 make 90 seconds.
IRONCONVOY_RECORD(Level_Data) {
    type.field("LevelObject", &Level_Data::LevelObject)
        .field("PrimaryPlayer", &Level_Data::PrimaryPlayer)
        .field("EnableSecondarySpawns", &Level_Data::EnableSecondarySpawns)
        .field("SecondaryPlayers", &Level_Data::SecondaryPlayers)
        .field("Items", &Level_Data::Items)
        .field("Objectives", &Level_Data::Objectives)
        .field("isTimeBased", &Level_Data::isTimeBased)
        .field("Minutes", &Level_Data::Minutes)
        .field("Seconds", &Level_Data::Seconds)
        .field("GiveReward", &Level_Data::GiveReward)
        .field("RewardLevels", &Level_Data::RewardLevels);
}
