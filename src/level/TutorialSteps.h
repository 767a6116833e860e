#pragma once
// Confirms the steps of level 1's tutorial from what the player does: move, look around,
// fire, reload, crouch, then get into the vehicle (the level controller switched to one of
// the vehicle characters). Each confirmation goes to the GameTutorial with the step's number;
// the tutorial itself ignores a step that is not the one showing. Once the level is decided
// the tutorial's panels are put away.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

class GameController;
class GameTutorial;

class TutorialSteps : public engine::Component {
public:
    engine::Ref<GameTutorial> tutorial;
    engine::Ref<GameController> controller;
    int firstVehicleIndex = 8; // player characters from this index on are vehicles

    void on_frame() override;
};
