#pragma once
// Confirms the steps of level 1's tutorial from what the player does: move, look around,
// fire, reload, crouch, then get into the vehicle (the level controller switched to one of
// the vehicle characters). Each confirmation goes to the GameTutorial with the step's number;
// the tutorial itself ignores a step that is not the one showing. Once the level is decided
// the tutorial's panels are put away. In touch-only play the panels name the on-screen stick,
// pad and buttons instead of keys and the mouse (`touchInstructions`, step k at index k - 1).

#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameController;
class GameTutorial;

class TutorialSteps : public engine::Component {
public:
    engine::Ref<GameTutorial> tutorial;
    engine::Ref<GameController> controller;
    int firstVehicleIndex = 8; // player characters from this index on are vehicles
    std::vector<std::string> touchInstructions = {
        "1/6  MOVE: push the stick at the bottom left",
        "2/6  LOOK: drag a finger on the right of the screen",
        "3/6  FIRE: tap FIRE at a target",
        "4/6  RELOAD: tap RELOAD",
        "5/6  CROUCH: tap CROUCH",
        "6/6  VEHICLE: walk to the jeep and tap GET IN at its door",
    };

    void on_first_frame() override;
    void on_frame() override;
};
