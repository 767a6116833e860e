#pragma once
// The mode screen. Every mode card leads on through the same loading panel: the mode
// itself is not recorded, nothing later depends on it.

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Text;
}

class ModeSelection : public engine::Component {
public:
    engine::Ref<engine::SceneObject> SelectImage;   // highlight shown once a mode is picked
    engine::Ref<engine::SceneObject> NexT_button;   // hidden on the first frame
    engine::Ref<engine::SceneObject> LoadingObject; // loading panel that leads on
    engine::Ref<engine::SceneObject> BackPanel;     // back confirmation

    engine::Ref<ui::Text> CoinsText; // optional coin badge, filled on the first frame

    void on_first_frame() override;

    void SelectMod(int mode); // `mode` is ignored on purpose
    void Next();
    void Back();
    void BackPanelSetFalse();
    void PlayerSectionOn(); // straight to the gun shop
    void GoToMainMenu();    // the back panel's YES
};
