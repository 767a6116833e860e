/*
 * Turns input, or for the sixth step the controller's current character, into a confirmation of
 * the step the GameTutorial is on. The first frame swaps in touch wording where it is needed.
 * After that each frame reads the tutorial's own `x` and `nextMsg`, tests the one condition
 * belonging to that step and passes the number back through ShowInstruction. No progress is kept
 * here.
 */
#include "level/TutorialSteps.h"

#include <cmath>

#include "core/GameManager.h"
#include "frontend/GameTutorial.h"
#include "frontend/SetActive.h"
#include "level/GameController.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/text.h"

namespace {

// The absolute value lets a push either way count, and a slightly off-centre stick, up to 0.2,
// does not pass the step.
bool Moved() {
    return std::fabs(input::get_axis("Vertical")) > 0.2f || std::fabs(input::get_axis("Horizontal")) > 0.2f;
}

bool Looked() {
    return std::fabs(input::get_axis("Mouse X")) > 0.05f || std::fabs(input::get_axis("Mouse Y")) > 0.05f;
}

} // namespace

void TutorialSteps::on_first_frame() {
    GameTutorial* steps = tutorial.get();
    if (!steps || !input::touch_only()) return;
    // A phone has no keys or mouse: the steps name what is on the screen.
    for (std::size_t k = 0; k < steps->Instruction.size() && k < touchInstructions.size(); ++k)
        if (engine::SceneObject* panel = steps->Instruction[k].get())
            if (ui::Text* text = panel->get_component_in_children<ui::Text>(true)) text->text = touchInstructions[k];
}

void TutorialSteps::on_frame() {
    GameTutorial* steps = tutorial.get();
    if (!steps) return;
    const GameManager& game = GameManager::Instance();
    if (game.Objectives <= 0 || game.GameStatus) {
        // The level is decided: the lesson steps aside for the result panel.
        SetActive(steps->MsgPanel, false);
        for (const auto& panel : steps->Instruction) SetActive(panel, false);
        return;
    }
    // Input is not looked at while `nextMsg` is false, so a press made then is not remembered.
    if (!steps->nextMsg) return;
    bool done = false;
    switch (steps->x) {
    case 1: done = Moved(); break;
    case 2: done = Looked(); break;
    case 3: done = input::get_button_down("Fire1"); break;
    case 4: done = input::get_button_down("Reload"); break;
    case 5: done = input::get_button_down("Crouch"); break;
    // With the default index of 8, character 7 keeps the step open and 8 confirms it; without a
    // controller it stays open.
    case 6: done = controller && controller->currentPlayer >= firstVehicleIndex; break;
    default: break;
    }
    if (done) steps->ShowInstruction(steps->x);
}

IRONCONVOY_COMPONENT(TutorialSteps) {
    type.field("tutorial", &TutorialSteps::tutorial)
        .field("controller", &TutorialSteps::controller)
        .field("firstVehicleIndex", &TutorialSteps::firstVehicleIndex)
        .field("touchInstructions", &TutorialSteps::touchInstructions);
}
