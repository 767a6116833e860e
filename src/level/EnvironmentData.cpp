/*
 * Registers the fields of an environment and of a wave by name, so that reflection can find them
 * in scene data.
 */
#include "level/EnvironmentData.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

IRONCONVOY_RECORD(EnvironmentData) {
    type.field("arrayOfSpawnLevels", &EnvironmentData::arrayOfSpawnLevels)
        .field("spawnPostion", &EnvironmentData::spawnPostion)
        .field("RandomInt", &EnvironmentData::RandomInt);
}

IRONCONVOY_RECORD(Wave) { type.field("deadSpawnPoints", &Wave::deadSpawnPoints); }
