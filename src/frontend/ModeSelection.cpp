/*
 * Answers the buttons of a menu screen by switching panels and loading scenes. SelectMod and Next
 * only raise the loading panel. Back only opens the confirmation, which BackPanelSetFalse closes
 * again and GoToMainMenu leaves by loading the main menu.
 */
#include "frontend/ModeSelection.h"

#include <string>

#include "core/PreferenceKeys.h"
#include "core/Scenes.h"
#include "frontend/SetActive.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"

void ModeSelection::on_first_frame() {
    SetActive(NexT_button, false);
    // Written once, so a balance that changes while the screen is open does not reach the badge.
    if (CoinsText) CoinsText->text = std::to_string(PreferenceKeys::GetCoins());
}

void ModeSelection::SelectMod(int /*mode*/) {
    SetActive(SelectImage, true);
    SetActive(LoadingObject, true);
}

// Unlike SelectMod, this leaves the SelectImage highlight as it is.
void ModeSelection::Next() { SetActive(LoadingObject, true); }

void ModeSelection::Back() { SetActive(BackPanel, true); }

void ModeSelection::BackPanelSetFalse() { SetActive(BackPanel, false); }

// Loads its scene at once, without raising LoadingObject first.
void ModeSelection::PlayerSectionOn() {
    engine::current_engine().load_scene(SceneName(Scenes::PlayerSelection));
}

void ModeSelection::GoToMainMenu() { engine::current_engine().load_scene(SceneName(Scenes::MainMenu)); }

IRONCONVOY_COMPONENT(ModeSelection) {
    type.field("SelectImage", &ModeSelection::SelectImage)
        .field("NexT_button", &ModeSelection::NexT_button)
        .field("LoadingObject", &ModeSelection::LoadingObject)
        .field("BackPanel", &ModeSelection::BackPanel)
        .field("CoinsText", &ModeSelection::CoinsText)
        .method("SelectMod", &ModeSelection::SelectMod)
        .method("Next", &ModeSelection::Next)
        .method("Back", &ModeSelection::Back)
        .method("BackPanelSetFalse", &ModeSelection::BackPanelSetFalse)
        .method("PlayerSectionOn", &ModeSelection::PlayerSectionOn)
        .method("GoToMainMenu", &ModeSelection::GoToMainMenu);
}
