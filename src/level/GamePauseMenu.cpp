#include "level/GamePauseMenu.h"

#include "core/GameManager.h"
#include "frontend/SetActive.h"
#include "level/GameController.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/engine/scene.h"
#include "platform/engine/transform.h"
#include "platform/shooter/player_controller.h"
#include "platform/ui/button.h"
#include "settings/SettingsHost.h"

namespace {

// The player controller reads "Pause" from its bindings, which the back key is one of. An
// ad overlay that closes on the back key takes the key's press for itself: the button still
// went down this frame, the key held, but its press reads as taken.
bool PressTakenByOverlay() {
    return input::get_button_down("Pause") && input::get_key(input::Key::Back) &&
           !input::get_key_down(input::Key::Back);
}

bool LevelOver() {
    const GameManager& game = GameManager::Instance();
    return game.Objectives <= 0 || game.GameStatus.has_value();
}

void ClearPause(shooter::PlayerController* player) {
    if (!player) return;
    player->paused = false;
    player->menu_displayed = false;
}

} // namespace

void GamePauseMenu::on_enabled() {
    if (PressTakenByOverlay()) {
        // Undo what the player controller did for this press: nothing is paused.
        engine::time().set_time_scale(player ? player->restore_time_scale : 1.0f);
        audio::set_listener_paused(false);
        ClearPause(player.get());
        set_enabled(false);
        return;
    }
    GameController* level = controller.get();
    // A level already decided has its result panel up: there is nothing left to pause.
    if (!level || LevelOver()) {
        engine::time().set_time_scale(1.0f);
        audio::set_listener_paused(false);
        ClearPause(player.get());
        set_enabled(false);
        return;
    }
    SetActive(level->Game_Elements.PauseMenu, true);
    WireSettingsButton();
    level->PauseGame();
    opened_this_frame_ = true;
    engine::log_info("Game paused");
}

void GamePauseMenu::on_frame() {
    // The press that opened the menu is this frame's; only a later one closes it.
    if (opened_this_frame_) {
        opened_this_frame_ = false;
        return;
    }
    // The settings screen over the panel steps back inside itself first.
    if (settings::SettingsHost::AnyOpen()) return;
    if (!input::get_key_down(input::Key::Back)) return;
    input::consume_key_down(input::Key::Back);
    // The back key closes the topmost panel: the exit question, help, then the pause itself.
    GameController* level = controller.get();
    if (level && level->Game_Elements.GameExit && level->Game_Elements.GameExit->active_self())
        StayInGame();
    else if (level && level->Game_Elements.HelpScreen && level->Game_Elements.HelpScreen->active_self())
        HideHelp();
    else
        Resume();
}

void GamePauseMenu::Open() {
    if (enabled()) return;
    if (shooter::PlayerController* p = player.get()) {
        p->paused = true;
        p->menu_displayed = true;
        p->restore_time_scale = engine::time().time_scale() > 0.0f ? engine::time().time_scale() : 1.0f;
    }
    set_enabled(true);
}

void GamePauseMenu::Resume() {
    if (settings::SettingsHost* host = settings_.get()) host->Close();
    if (GameController* level = controller.get()) {
        SetActive(level->Game_Elements.PauseMenu, false);
        SetActive(level->Game_Elements.HelpScreen, false);
        SetActive(level->Game_Elements.GameExit, false);
        level->ResumeGame();
    }
    ClearPause(player.get());
    set_enabled(false);
    engine::log_info("Game resumed");
}

void GamePauseMenu::ShowHelp() {
    if (GameController* level = controller.get()) SetActive(level->Game_Elements.HelpScreen, true);
}

void GamePauseMenu::HideHelp() {
    if (GameController* level = controller.get()) SetActive(level->Game_Elements.HelpScreen, false);
}

void GamePauseMenu::AskExit() {
    if (GameController* level = controller.get()) SetActive(level->Game_Elements.GameExit, true);
}

void GamePauseMenu::StayInGame() {
    if (GameController* level = controller.get()) SetActive(level->Game_Elements.GameExit, false);
}

void GamePauseMenu::OpenSettings() {
    settings::SettingsHost* host = settings_.get();
    if (!host) host = engine::find_component<settings::SettingsHost>();
    if (!host) host = object().scene().create_object("SettingsHost").add_component<settings::SettingsHost>();
    settings_ = engine::Ref<settings::SettingsHost>(host);
    host->Open();
}

void GamePauseMenu::WireSettingsButton() {
    GameController* level = controller.get();
    engine::SceneObject* panel = level ? level->Game_Elements.PauseMenu.get() : nullptr;
    engine::Transform* found = panel ? panel->transform().find("PauseSettings") : nullptr;
    ui::Button* button = found ? found->object().get_component<ui::Button>() : nullptr;
    if (!button || !button->on_click.empty()) return;
    button->on_click.push_back({engine::Ref<engine::SceneObject>(&object()), "OpenSettings", {}});
}

IRONCONVOY_COMPONENT(GamePauseMenu) {
    type.field("controller", &GamePauseMenu::controller)
        .field("player", &GamePauseMenu::player)
        .method("Open", &GamePauseMenu::Open)
        .method("Resume", &GamePauseMenu::Resume)
        .method("ShowHelp", &GamePauseMenu::ShowHelp)
        .method("HideHelp", &GamePauseMenu::HideHelp)
        .method("AskExit", &GamePauseMenu::AskExit)
        .method("StayInGame", &GamePauseMenu::StayInGame)
        .method("OpenSettings", &GamePauseMenu::OpenSettings);
}
