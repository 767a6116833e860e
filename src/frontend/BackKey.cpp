/*
 * Routes one back key press to a single target: the first active layer in the list, or the back
 * button when no layer is active.
 */
#include "frontend/BackKey.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"

namespace {

bool usable(const ui::Button* button) {
    return button && button->object().active_in_hierarchy() && button->enabled() && button->interactable;
}

} // namespace

void BackKey::on_frame() {
    if (!input::get_key_down(input::Key::Back)) return;
    input::consume_key_down(input::Key::Back);
    Press();
}

void BackKey::Press() {
    for (const engine::Ref<engine::SceneObject>& layer : Layers) {
        engine::SceneObject* object = layer.get();
        // Layers that are gone or hidden are passed over.
        if (!object || !object->active_in_hierarchy()) continue;
        if (ui::Button* close = object->get_component<ui::Button>()) {
            // The press ends at this layer even when its button cannot be clicked, so nothing
            // beneath it closes.
            if (usable(close)) close->click();
        } else {
            object->set_active(false);
        }
        return;
    }
    if (ui::Button* back = BackButton.get(); usable(back)) back->click();
}

IRONCONVOY_COMPONENT(BackKey) {
    type.field("Layers", &BackKey::Layers)
        .field("BackButton", &BackKey::BackButton)
        .method("Press", &BackKey::Press);
}
