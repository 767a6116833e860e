// Where the level controller reaches the player's kit. These run on level events (start,
// pause, the auto-shoot buttons), not every frame.

#include "camera/CameraControl.h"
#include "level/GameController.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/touch_layout.h"
#include "platform/shooter/weapon.h"

// The player controller found on the first frame holds the bar; before that it is looked up.
void GameController::set_health_bar_shown(bool shown) {
    if (!playerController) FindPlayerController();
    if (shooter::PlayerController* player = playerController.get())
        if (engine::SceneObject* bar = player->health_bar.get()) bar->set_active(shown);
}

void GameController::set_automatic_fire(bool on) {
    shooter::Weapon::auto_fire = on;
    // Automatic fire aims where the first-person view looks.
    if (on)
        if (CameraControl* rig = engine::find_component<CameraControl>()) rig->thirdPersonActive = false;
}

void GameController::FindPlayerController() {
    playerController = engine::Ref<shooter::PlayerController>(engine::find_component<shooter::PlayerController>(true));
}

// The level's HUD has its pause button in every kind of play: the kit's touch layout would
// put a second one on the screen.
void GameController::LeaveOutKitPauseButtons() {
    for (shooter::TouchLayout* layout : engine::find_components<shooter::TouchLayout>(true))
        layout->set_pause_button(false);
}
