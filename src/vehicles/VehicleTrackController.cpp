#include "vehicles/VehicleTrackController.h"

#include <string>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

void VehicleTrackController::on_first_frame() {
    for (const TrackPlayer& p : Players) {
        if (p.PlayerObject) p.PlayerObject->set_active(false);
        if (p.PlayerControls) p.PlayerControls->set_active(false);
    }
    SwitchPlayer(0, true);
}

void VehicleTrackController::SwitchPlayer(int PlayerIndex, bool isActive) {
    if (PlayerIndex < 0 || PlayerIndex >= static_cast<int>(Players.size())) {
        engine::log_error("Player at index-> " + std::to_string(PlayerIndex) + " does not exist !");
        return;
    }
    if (PlayerMain && isActive) PlayerMain->set_active(false);
    currentPlayer = PlayerIndex;
    // Hidden first, then shown: two vehicles may share one touch driving layout.
    for (int i = 0; i < static_cast<int>(Players.size()); ++i)
        if (const auto& controls = Players[static_cast<std::size_t>(i)].PlayerControls; controls && i != currentPlayer)
            controls->set_active(false);
    if (const auto& controls = Players[static_cast<std::size_t>(currentPlayer)].PlayerControls)
        controls->set_active(true);
    PlayerMain = Players[static_cast<std::size_t>(currentPlayer)].PlayerObject;
    if (PlayerMain) PlayerMain->set_active(true);
}

IRONCONVOY_RECORD(TrackPlayer) {
    type.field("PlayerObject", &TrackPlayer::PlayerObject).field("PlayerControls", &TrackPlayer::PlayerControls);
}

IRONCONVOY_COMPONENT(VehicleTrackController) {
    type.field("TimerPaused", &VehicleTrackController::TimerPaused)
        .field("Players", &VehicleTrackController::Players)
        .field("currentPlayer", &VehicleTrackController::currentPlayer);
}
