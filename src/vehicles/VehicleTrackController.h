#pragma once
// The vehicle test ground's level controller: only the player switching of the gameplay
// scene's controller, so that GameManager.SwitchPlayer hands control from the soldier on
// foot to a vehicle and back. Each player character is an object that is active exactly
// while it is the one played, and the controls shown only for it. Index 0 is active at start.
// Tagged "GameController" in the scene; the full level controller replaces it once levels
// carry vehicles.

#include <vector>

#include "level/GameController.h"
#include "platform/engine/object.h"

struct TrackPlayer {
    engine::Ref<engine::SceneObject> PlayerObject;   // active while played
    engine::Ref<engine::SceneObject> PlayerControls; // shown while played (touch layout, HUD)
};

class VehicleTrackController : public GameController {
public:
    std::vector<TrackPlayer> Players;
    engine::Ref<engine::SceneObject> PlayerMain; // the active character's object, or none
    int currentPlayer = 0;

    void on_first_frame() override;
    // Makes character `PlayerIndex` the active one; `isActive` also deactivates the last.
    void SwitchPlayer(int PlayerIndex, bool isActive) override;
};
