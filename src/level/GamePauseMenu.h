#pragma once
// The gameplay scene's pause panel as the player controller's pause menu: the player's
// "Pause" (Escape, P, the pad's Start, the HUD's pause button) enables it, which pauses the
// level through the level controller and shows the panel; RESUME or the back key closes it.
// A back-key press that an ad overlay took for itself pauses nothing. SETTINGS opens the
// settings screen over the panel, through the scene's SettingsHost or, in a scene without
// one, a host the menu makes itself; while the screen is up the back key is the screen's.

#include "platform/engine/object.h"
#include "platform/shooter/pause_menu.h"

class GameController;
namespace settings {
class SettingsHost;
}
namespace shooter {
class PlayerController;
}

class GamePauseMenu : public shooter::PauseMenu {
public:
    engine::Ref<GameController> controller;
    engine::Ref<shooter::PlayerController> player;

    void on_enabled() override;
    void on_frame() override;

    // The HUD's pause button: the same as the player's pause press.
    void Open();
    void Resume();
    // The panels over the pause panel: help, and the question before leaving the level.
    void ShowHelp();
    void HideHelp();
    void AskExit();
    void StayInGame();
    void OpenSettings();

private:
    // The panel's SETTINGS button ("PauseSettings") calls OpenSettings when the scene file
    // gave it nothing to do.
    void WireSettingsButton();
    bool opened_this_frame_ = false;
    engine::Ref<settings::SettingsHost> settings_;
};
