#pragma once
// Spawns a level's enemies in waves of at most four at numbered spawn points, the next wave
// when the current one is wiped out, with a health pick-up per wave; places the player at
// the player spawn point when the level starts. A level of number n has n + 2 enemies, as
// many as its objectives, so killing every one wins it.

#include <cstdint>
#include <vector>

#include "platform/engine/asset_path.h"
#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameController;
namespace shooter {
class MouseLook;
class PlayerController;
}

class LevelManager : public engine::Component {
public:
    std::vector<engine::TemplateRef> spawnenemies;                 // one is drawn per enemy
    std::vector<engine::Ref<engine::SceneObject>> enemyspawnpoints; // enemy k of the level at point k
    engine::Ref<engine::SceneObject> playerspawn;
    engine::Ref<shooter::PlayerController> playerController;
    engine::Ref<shooter::MouseLook> mouseLook;
    engine::TemplateRef pickhealth; // dropped with each wave
    std::int32_t levelWaves = 0;    // waves still to spawn
    static std::int32_t levelEnemies; // enemies of the current wave still alive
    std::int32_t currentLevel = 0;  // enemies of the level
    std::int32_t EnemiesPerWave = 0;
    static std::int32_t TotalEneimes; // enemies of the level not yet killed
    engine::Ref<GameController> gc;
    std::int32_t temp = -1;         // last spawn point used
    std::int32_t spn = 0;           // spawn point drawn for the health pick-up
    float temp_Value = 0.0f;        // yaw of playerspawn at start, degrees

    void on_first_frame() override;
    void on_frame() override;

    void startlevel();
    void SpawnWave();

private:
    void Spawn(const engine::TemplateRef& what, int point);
};
