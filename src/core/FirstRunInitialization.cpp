#include "core/FirstRunInitialization.h"

#include <memory>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveLoad.h"

void FirstRunInitialization::Run() {
    GameManager& game = GameManager::Instance();
    if (game.Initialized) return;
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    game.Initialized = true;
}
