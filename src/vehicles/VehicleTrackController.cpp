/*
 * Keeps one character of a list in play by activating its object and controls. The start turns
 * every entry off and then goes through SwitchPlayer, as later switches do. A switch turns the old
 * object off, swaps the controls and turns the new object on last.
 */
#include "vehicles/VehicleTrackController.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/shooter/touch_layout.h"

void VehicleTrackController::on_first_frame() {
    for (const TrackPlayer& p : Characters) {
        // Played by touch alone, the soldier's on-screen layout is the only way to walk.
        if (p.PlayerControls && input::touch_only())
            if (auto* layout = p.PlayerControls->get_component_in_children<shooter::TouchLayout>(true))
                layout->set_visible(true);
        if (p.PlayerObject) p.PlayerObject->set_active(false);
        if (p.PlayerControls) p.PlayerControls->set_active(false);
    }
    SwitchPlayer(0, true);
}

void VehicleTrackController::SwitchPlayer(int PlayerIndex, bool isActive) {
    // A bad index returns before anything changes, so the current character stays in play. An
    // empty list ends here at the start too, with the error logged for index 0.
    if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Characters.size())) {
        engine::log_error("Player at index-> " + std::to_string(PlayerIndex) + " does not exist !");
        return;
    }
    // Off before the new one goes on: between two vehicles sharing a rig on foot, the old door
    // switches it on and the new one off again. With `isActive` false the old object stays active
    // but is no longer tracked here.
    if (activeCharacter && isActive) activeCharacter->set_active(false);
    currentCharacter = PlayerIndex;
    // Hidden first, then shown: two vehicles may share one touch driving layout.
    for (int i = 0; i < static_cast<int>(Characters.size()); ++i)
        if (const auto& controls = Characters[static_cast<std::size_t>(i)].PlayerControls; controls && i != currentCharacter)
            controls->set_active(false);
    if (const auto& controls = Characters[static_cast<std::size_t>(currentCharacter)].PlayerControls)
        controls->set_active(true);
    // An entry without an object leaves this empty, so the next switch has nothing to turn off.
    activeCharacter = Characters[static_cast<std::size_t>(currentCharacter)].PlayerObject;
    if (activeCharacter) activeCharacter->set_active(true);
}

IRONCONVOY_RECORD(TrackPlayer) {
    type.field("PlayerObject", &TrackPlayer::PlayerObject).field("PlayerControls", &TrackPlayer::PlayerControls);
}

IRONCONVOY_COMPONENT(VehicleTrackController) {
    type.field("TimerPaused", &VehicleTrackController::TimerPaused)
        .field("Characters", &VehicleTrackController::Characters)
        .field("currentCharacter", &VehicleTrackController::currentCharacter);
}
