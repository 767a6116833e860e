/*
 * Prepares a level in two stages. On creation it arms the player from the stored shop choices and
 * shows the coin count; on the first frame it chooses an environment, clears the kill counts and
 * places the level's template with its lighting. The template follows from GameManager's current
 * level, or after Retry from the index kept in GameManager's statics. The environment has to be
 * chosen before SpawnRnadom runs, because that works on currentLoadedEnvironment and not on the
 * list.
 */
#include "level/GamePlayManager.h"

#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "core/SaveData.h"
#include "frontend/SetActive.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"
#include "platform/ui/text.h"

engine::Ref<GamePlayManager> GamePlayManager::instance;
std::int32_t GamePlayManager::TotalEnimes = 0;
std::int32_t GamePlayManager::HeadShoots = 0;
std::int32_t GamePlayManager::Totalkills = 0;

// Changes the count and its text together, so 250 shows as "250$"; without a text only the count
// changes.
void GamePlayManager::SetCoins(std::int32_t value) {
    coins_ = value;
    if (ui::Text* text = RemainingCoins.get()) text->text = std::to_string(coins_) + "$";
}

void GamePlayManager::on_created() {
    if (!instance) instance = engine::Ref<GamePlayManager>(this);
    SetCoins(coins_);
    ArmFromShop();
    if (GameManager::Instance().CurrentLevel == 1)
        for (EnvironmentData& environment : arrayOfEnviornment) environment.RandomInt = 0;
}

void GamePlayManager::on_first_frame() {
    // Mode 2 applies with or without a SaveData, so the index is 1 and the list needs at least two
    // environments. With fewer, the error is logged and currentLoadedEnvironment keeps what it
    // already held.
    if (SaveData::Instance) SaveData::Instance->Modes = 2;
    const int mode = SaveData::Instance ? SaveData::Instance->Modes : 2;
    const int index = mode - 1;
    if (index >= 0 && index < static_cast<int>(arrayOfEnviornment.size()))
        currentLoadedEnvironment = arrayOfEnviornment[static_cast<std::size_t>(index)];
    else
        engine::log_error("Environment " + std::to_string(index) + " has not been defined in the inspector !");
    TotalEnimes = GameManager::Instance().CurrentLevel + 1;
    HeadShoots = 0;
    Totalkills = 0;
    SpawnRnadom();
}

void GamePlayManager::ArmFromShop() {
    shooter::WeaponInventory* inventory = weapon.get();
    if (!inventory) return;
    // Slots 0 and 1 are the standard knife and sidearm; gun N of the shop sits in slot N + 2.
    // Owned flags are only ever set: gun 0 is owned by the scene's own setting.
    for (int gun = 0; gun + 2 < static_cast<int>(inventory->weaponOrder.size()); ++gun)
        if (PreferenceKeys::GetInt(PreferenceKeys::Gun(gun)) == 1)
            if (shooter::Weapon* w = inventory->weapon_in_slot(gun + 2)) w->owned = true;
    // The same shift by two as in the loop: selected gun 3 is slot 5.
    inventory->firstWeapon = PreferenceKeys::GetInt(PreferenceKeys::SelectedGun) + 2;
    inventory->select_weapon(inventory->firstWeapon);
}

void GamePlayManager::intro_panel(bool show) { SetActive(IntroPanel, show); }

// Only raises a static flag; the next SpawnRnadom acts on it and lowers it.
void GamePlayManager::Retry() { GameManager::isretry = true; }

void GamePlayManager::SpawnRnadom() {
    EnvironmentData& environment = currentLoadedEnvironment;
    if (GameManager::isretry) {
        environment.RandomInt = GameManager::RandomintForRetry;
    } else {
        // Levels count from 1 and templates from 0, so level 3 takes template 2. The index is
        // stored for a retry to reuse.
        environment.RandomInt = GameManager::Instance().CurrentLevel - 1;
        GameManager::RandomintForRetry = environment.RandomInt;
    }
    const int index = environment.RandomInt;
    if (index >= 0 && index < static_cast<int>(environment.arrayOfSpawnLevels.size())) {
        // Without a spawn point the template stands at the origin, unrotated.
        engine::Vec3 position{};
        engine::Quat rotation = engine::Quat::identity();
        if (engine::SceneObject* at = environment.spawnPostion.get()) {
            position = at->transform().position();
            rotation = at->transform().rotation();
        }
        engine::instantiate(environment.arrayOfSpawnLevels[static_cast<std::size_t>(index)], position, rotation);
    } else if (!environment.arrayOfSpawnLevels.empty()) {
        // Only a filled list with no entry for this index is reported; an empty list passes
        // silently.
        engine::log_error("Level template " + std::to_string(index) + " has not been defined in the inspector !");
    }
    // Day, dusk or night: the level's own look of the sky.
    ApplyEnvironmentLighting(environment, index);
    // Cleared last, after the index was chosen, so one Retry affects one spawn.
    GameManager::isretry = false;
}

IRONCONVOY_COMPONENT(GamePlayManager) {
    type.field("arrayOfEnviornment", &GamePlayManager::arrayOfEnviornment)
        .field("currentLoadedEnvironment", &GamePlayManager::currentLoadedEnvironment)
        .field("IntroPanel", &GamePlayManager::IntroPanel)
        .field("RemainingCoins", &GamePlayManager::RemainingCoins)
        .field("weapon", &GamePlayManager::weapon)
        .method("intro_panel", &GamePlayManager::intro_panel)
        .method("Retry", &GamePlayManager::Retry)
        .method("SpawnRnadom", &GamePlayManager::SpawnRnadom);
}
