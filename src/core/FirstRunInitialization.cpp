#include "core/FirstRunInitialization.h"

#include <memory>

#include "core/GameManager.h"
#include "core/SaveData.h"
#include "core/SaveLoad.h"
#include "platform/device/app_lifecycle.h"

void FirstRunInitialization::Run() {
    GameManager& game = GameManager::Instance();
    if (game.Initialized) return;
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    game.Initialized = true;
    // A phone may end a backgrounded app without another word: progress is written on the way out.
    device::set_app_hooks("save progress", [] {
        if (SaveData::Instance) SaveLoad::SaveProgress();
    });
}
