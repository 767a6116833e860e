/*
 * EWMAwake resets the counters and starts EWMStart, which waits and then calls StartSpawning to
 * create the enemies of the remaining waves in one go. Created enemies are counted in GameManager
 * and kept in allEnemies, which DestroyAllEnemies uses to remove them.
 */
#include "level/EnemyWaveManager.h"

#include "core/GameManager.h"
#include "platform/engine/engine.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

void EnemyWaveManager::EWMAwake() {
    GameManager::Instance().totalAISpawned = 0;
    waveIndex = 0;
    start_routine(EWMStart());
}

engine::Routine EnemyWaveManager::EWMStart() {
    co_await engine::wait_seconds(startWait);
    StartSpawning();
}

void EnemyWaveManager::StartSpawning() {
    // The empty check also protects the random pick below, which needs at least one template to
    // index.
    if (!canspawn || deadTemplates.empty()) return;
    // The loop advances the member itself, so it ends at wave.size() and a second call spawns
    // nothing until EWMAwake sets it back to 0.
    for (; waveIndex < static_cast<int>(wave.size()); ++waveIndex) {
        for (const auto& point : wave[static_cast<std::size_t>(waveIndex)].deadSpawnPoints) {
            if (!point) continue;
            const auto& pick = deadTemplates[static_cast<std::size_t>(
                engine::random().range(0, static_cast<int>(deadTemplates.size())))];
            engine::SceneObject* enemy =
                engine::instantiate(pick, point->transform().position(), engine::Quat::identity());
            // A failed creation is neither counted nor listed, so the total matches the enemies
            // that were really made.
            if (!enemy) continue;
            ++GameManager::Instance().totalAISpawned;
            allEnemies.emplace_back(enemy);
        }
    }
}

void EnemyWaveManager::DestroyAllEnemies() {
    // References that no longer give an object are skipped. GameManager's total is left as it is.
    for (const auto& enemy : allEnemies)
        if (engine::SceneObject* alive = enemy.get()) engine::destroy(*alive);
    allEnemies.clear();
}

IRONCONVOY_COMPONENT(EnemyWaveManager) {
    type.field("deadTemplates", &EnemyWaveManager::deadTemplates)
        .field("wave", &EnemyWaveManager::wave)
        .field("waveIndex", &EnemyWaveManager::waveIndex)
        .field("startWait", &EnemyWaveManager::startWait)
        .field("canspawn", &EnemyWaveManager::canspawn)
        .method("EWMAwake", &EnemyWaveManager::EWMAwake)
        .method("StartSpawning", &EnemyWaveManager::StartSpawning)
        .method("DestroyAllEnemies", &EnemyWaveManager::DestroyAllEnemies);
}
