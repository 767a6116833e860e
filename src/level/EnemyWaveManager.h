#pragma once
// A simple fixed-wave spawner: when a scene event starts it, it waits a moment and then
// spawns every wave at once, one enemy at each of the wave's points.

#include <vector>

#include "level/EnvironmentData.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class EnemyWaveManager : public engine::Component {
public:
    std::vector<engine::TemplateRef> deadTemplates; // one is drawn for each enemy
    std::vector<Wave> wave = std::vector<Wave>(10);
    int waveIndex = 0;     // next wave to spawn
    float startWait = 5.0f; // seconds (scaled) before spawning
    bool canspawn = true;
    std::vector<engine::Ref<engine::SceneObject>> allEnemies;

    void EWMAwake();
    engine::Routine EWMStart();
    void StartSpawning();
    void DestroyAllEnemies();
};
