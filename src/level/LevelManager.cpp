/*
 * Places the player on the first frame, then feeds the level's enemies in wave by wave. The first
 * frame sets the enemy total from the current level number, and startlevel turns it into a wave
 * count and spawns the first wave. After that on_frame watches the static levelEnemies and asks
 * for another wave once it reaches zero. Spawn points are used up in order through temp, which
 * runs on across waves.
 */
#include "level/LevelManager.h"

#include <algorithm>
#include <string>

#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "level/GameController.h"
#include "platform/device/preferences.h"
#include "platform/engine/engine.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_walker.h"

// Static values outlive the component, so both are assigned afresh at each level start before a
// wave is spawned.
std::int32_t LevelManager::levelEnemies = 0;
std::int32_t LevelManager::TotalEneimes = 0;

namespace {
constexpr int kWaveSize = 4;
constexpr float kFirstDropHeight = 10.0f; // metres above the spawn before level selection was ever opened
} // namespace

void LevelManager::on_first_frame() {
    playerController = engine::Ref<shooter::PlayerController>(engine::find_component<shooter::PlayerController>());
    mouseLook = engine::Ref<shooter::MouseLook>(engine::find_component<shooter::MouseLook>());

    engine::SceneObject* spawn = playerspawn.get();
    temp_Value = spawn ? spawn->transform().euler_angles().y : 0.0f;
    engine::log_info("Current Value" + std::to_string(temp_Value));
    if (spawn && playerController) {
        engine::Vec3 position = spawn->transform().position();
        if (device::preferences().get_int(PreferenceKeys::UnlockedLevel, 0) <= 0) position.y += kFirstDropHeight;
        engine::SceneObject& player = playerController->object();
        // The walker moves the body capsule with it; a player without one is just placed.
        if (auto* walker = player.get_component<shooter::PlayerWalker>())
            walker->teleport(position, temp_Value);
        else
            player.transform().set_position(position);
        player.transform().set_rotation(spawn->transform().rotation());
    }
    // The look yaw is set 90 degrees ahead of the spawn point's: a spawn yaw of 30 gives 120.
    if (shooter::MouseLook* look = mouseLook.get()) look->yaw = temp_Value + 90.0f;

    // The total must be set before startlevel, which reads it to work out the waves.
    currentLevel = TotalEneimes = GameManager::Instance().CurrentLevel + 2;
    startlevel();
    if (engine::SceneObject* holder = engine::find_with_tag("GameController"))
        gc = engine::Ref<GameController>(holder->get_component<GameController>());
}

void LevelManager::on_frame() {
    // An enemy the manager did not spawn can push the count below 0; the next wave still comes.
    if (levelEnemies <= 0) SpawnWave();
}

void LevelManager::startlevel() {
    const int total = TotalEneimes;
    // Division rounded up: 5 enemies give 1 + 1 = 2 waves, 8 give exactly 2.
    levelWaves = total / kWaveSize + (total % kWaveSize != 0 ? 1 : 0);
    EnemiesPerWave = levelEnemies = std::min(total, kWaveSize);
    SpawnWave();
}

void LevelManager::SpawnWave() {
    // on_frame keeps calling once the last wave is dead; this turns those calls into nothing.
    if (levelWaves <= 0) return;
    // Sized from the enemies still left: with 5 in the level and 4 counted off, the second wave is
    // min(1, 4) = 1.
    EnemiesPerWave = levelEnemies = std::min(TotalEneimes, kWaveSize);
    --levelWaves;
    for (int i = 0; i < EnemiesPerWave; ++i) {
        // Drawn before temp advances, so the pick-up's point lies below the one this enemy takes.
        // Only the last draw of the wave is used, after the loop.
        spn = temp > 0 ? engine::random().range(0, temp) : 0;
        // Starting from -1, the first enemy takes point 0, and a first wave of four ends at point
        // 3.
        ++temp;
        if (spawnenemies.empty()) {
            engine::log_error("No enemy templates have been assigned in the inspector !");
            break;
        }
        Spawn(spawnenemies[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(spawnenemies.size())))],
              temp);
    }
    Spawn(pickhealth, spn);
}

void LevelManager::Spawn(const engine::TemplateRef& what, int point) {
    // An unset template is skipped silently, so a level may go without a health pick-up.
    if (what.empty()) return;
    // The scene must hold a point for every enemy of the level; one short is reported
    // rather than read past the list.
    if (point < 0 || point >= static_cast<int>(enemyspawnpoints.size()) || !enemyspawnpoints[static_cast<std::size_t>(point)]) {
        engine::log_error("Enemy spawn point " + std::to_string(point) + " has not been assigned in the inspector !");
        return;
    }
    engine::Transform& at = enemyspawnpoints[static_cast<std::size_t>(point)]->transform();
    engine::instantiate(what, at.position(), at.rotation());
}

// The static counters and the references looked up on the first frame are not registered.
IRONCONVOY_COMPONENT(LevelManager) {
    type.field("spawnenemies", &LevelManager::spawnenemies)
        .field("enemyspawnpoints", &LevelManager::enemyspawnpoints)
        .field("playerspawn", &LevelManager::playerspawn)
        .field("pickhealth", &LevelManager::pickhealth)
        .field("levelWaves", &LevelManager::levelWaves)
        .field("currentLevel", &LevelManager::currentLevel)
        .field("EnemiesPerWave", &LevelManager::EnemiesPerWave)
        .field("temp", &LevelManager::temp)
        .field("spn", &LevelManager::spn)
        .field("temp_Value", &LevelManager::temp_Value);
}
