/*
 * Passes a click on a numbered button to the scene's LevelSelection, which it looks up at each
 * click instead of keeping a reference. Without one the click is only logged. SetText changes the
 * label alone and leaves Number as it was.
 */
#include "frontend/ListButton.h"

#include "frontend/LevelSelection.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"

void ListButton::SetText(const std::string& text) {
    if (butonNO) butonNO->text = text;
}

void ListButton::OnClick(int /*ignored*/) {
    if (auto* selection = engine::find_component<LevelSelection>()) selection->PlayLevel(Number);
    engine::log_info("levelno" + std::to_string(Number));
}

IRONCONVOY_COMPONENT(ListButton) {
    type.field("butonNO", &ListButton::butonNO)
        .field("Number", &ListButton::Number)
        .method("SetText", &ListButton::SetText)
        .method("OnClick", &ListButton::OnClick);
}
