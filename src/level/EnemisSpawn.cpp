/*
 * Registers the enemy templates, spawn points and player spawn as scene fields, without any logic.
 */
#include "level/EnemisSpawn.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

IRONCONVOY_COMPONENT(EnemisSpawn) {
    type.field("spawnenemies", &EnemisSpawn::spawnenemies)
        .field("enemyspawnpoints", &EnemisSpawn::enemyspawnpoints)
        .field("playerspawn", &EnemisSpawn::playerspawn);
}
