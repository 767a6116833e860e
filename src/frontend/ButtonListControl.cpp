#include "frontend/ButtonListControl.h"

#include <string>

#include "frontend/ListButton.h"
#include "platform/engine/engine.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"

int ButtonListControl::totallevels = 0;

void ButtonListControl::on_first_frame() {
    totallevels = 1;
    if (!buttonTemp) return;
    engine::Transform* container = buttonTemp->transform().parent();
    while (totallevels <= kCopies) {
        // Made inside the container, after the template: the container lays its children
        // out, so the copy takes its place from there rather than from a world position.
        engine::SceneObject* copy = engine::instantiate(*buttonTemp, buttonTemp->transform().position(),
                                                        buttonTemp->transform().rotation(), container);
        if (!copy) break;
        copy->set_active(true);
        if (auto* button = copy->get_component<ListButton>()) {
            button->SetText(std::to_string(totallevels));
            button->Number = totallevels;
        }
        ++totallevels;
    }
}

IRONCONVOY_COMPONENT(ButtonListControl) { type.field("buttonTemp", &ButtonListControl::buttonTemp); }
