#pragma once
// The UI pieces of the gun selection info area, gathered in one record so a scene sets
// them in one place. The bars are filled images (fill 0..1).

#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Button;
class Image;
class Text;
}

struct Selection_Elements {
    engine::Ref<engine::SceneObject> LoadingScreen; // loading panel that leads into the game
    engine::Ref<ui::Image> Speed_Bar;        // range
    engine::Ref<ui::Image> Handling_Bar;     // accuracy
    engine::Ref<ui::Image> Acceleration_Bar; // damage
    engine::Ref<ui::Text> InfoText;
    engine::Ref<ui::Image> InfoImage;
    engine::Ref<ui::Text> RangeText;    // captions; the controller leaves them alone
    engine::Ref<ui::Text> AccuracyText;
    engine::Ref<ui::Text> DamageText;
    engine::Ref<ui::Button> PlayBtn;    // not interactable while the entry is locked
    engine::Ref<engine::SceneObject> NextBtn;
    engine::Ref<engine::SceneObject> PrevBtn;
    engine::Ref<engine::SceneObject> backPanel;
};
