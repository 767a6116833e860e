#include "app/level_start.h"

#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "platform/engine/log.h"

namespace app {

void choose_level_as_the_menus_would(int level) {
    // Opening the level selection marks the first level open (LevelSelection::on_first_frame);
    // a player who never saw it drops in from high above.
    if (!PreferenceKeys::HasKey(PreferenceKeys::UnlockedLevel)) PreferenceKeys::SetInt(PreferenceKeys::UnlockedLevel, 1);
    GameManager& game = GameManager::Instance();
    game.CurrentLevel = level; // LevelSelection::PlayLevel
    game.SessionStatus = 1;
    // PlayerSelection::PlayLevel with the shop's first entry shown: gun 0, character 1.
    PreferenceKeys::SetInt(PreferenceKeys::SelectedGun, 0);
    game.CurrentPlayer = 1;
    engine::log_info("level " + std::to_string(level) + " chosen, with the shop's first gun");
}

} // namespace app
