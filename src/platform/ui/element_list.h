#pragma once
// The UI as laid out right now: every active object under an active root canvas, in draw
// order (canvases by sort order, then hierarchy order; later on top), with its screen rect
// and what its canvas groups say. Drawing and hit testing both walk it.

#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/rect.h"

namespace ui {

class Canvas;

struct Element {
    engine::SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    Rect rect;          // pixels, y down
    float scale = 1.0f; // pixels per canvas unit
    float alpha = 1.0f; // product of the canvas groups above
    bool interactable = true;
    bool blocks_raycasts = true;
};

std::vector<Element> collect_elements(const engine::Engine& engine);

// What a touch at a point lands on. `element` is the topmost object that takes touches
// (a graphic or a control); `control` is the Button or Slider that reacts, at or above it
// (none when a plain graphic, such as a panel, catches the touch).
struct Hit {
    engine::SceneObject* element = nullptr;
    engine::Component* control = nullptr;
};

Hit hit_test(const std::vector<Element>& elements, engine::Vec2 point);

} // namespace ui
