/*
 * Registers the group's fields by name; the values take effect where the element list combines
 * them down the tree.
 */
#include "platform/ui/canvas_group.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace ui {

IRONCONVOY_COMPONENT(CanvasGroup) {
    type.field("alpha", &CanvasGroup::alpha)
        .field("interactable", &CanvasGroup::interactable)
        .field("blocks_raycasts", &CanvasGroup::blocks_raycasts);
}

} // namespace ui
