#include "frontend/ModeSelection.h"

#include <string>

#include "core/PreferenceKeys.h"
#include "core/Scenes.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"

namespace {

void set_active(const engine::Ref<engine::SceneObject>& object, bool on) {
    if (object) object->set_active(on);
}

} // namespace

void ModeSelection::on_first_frame() {
    set_active(NexT_button, false);
    if (CoinsText) CoinsText->text = std::to_string(PreferenceKeys::GetInt(PreferenceKeys::Coins));
}

void ModeSelection::SelectMod(int /*mode*/) {
    set_active(SelectImage, true);
    set_active(LoadingObject, true);
}

void ModeSelection::Next() { set_active(LoadingObject, true); }

void ModeSelection::Back() { set_active(BackPanel, true); }

void ModeSelection::BackPanelSetFalse() { set_active(BackPanel, false); }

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
