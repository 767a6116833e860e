#pragma once
// The vehicle test ground's level controller: a GameController without a level, only the
// player switching, so that GameManager.SwitchPlayer hands control from the soldier on foot
// to a vehicle and back. Each character is an object that is active exactly while it is
// played, with controls (touch layout, HUD) shown only for it: touch buttons take no notice
// of a canvas group's alpha, so the controls are switched by activation. Index 0 is active
// at start. Tagged "GameController" in the scene.

#include <vector>

#include "level/GameController.h"
#include "platform/engine/object.h"

struct TrackPlayer {
    engine::Ref<engine::SceneObject> PlayerObject;   // active while played
    engine::Ref<engine::SceneObject> PlayerControls; // shown while played (touch layout, HUD)
};

class VehicleTrackController : public GameController {
public:
    std::vector<TrackPlayer> Characters;
    engine::Ref<engine::SceneObject> activeCharacter; // the active character's object, or none
    int currentCharacter = 0;

    void on_first_frame() override;
    // Makes character `PlayerIndex` the active one; `isActive` also deactivates the last.
    void SwitchPlayer(int PlayerIndex, bool isActive) override;
};
