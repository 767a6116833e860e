#pragma once
// The UI as laid out right now: every active object under an active root canvas, in draw
// order (canvases by sort order, then hierarchy order; later on top), with its screen rect,
// what its canvas groups say and its UI parts. Drawing and hit testing both walk it.
//
// ElementList keeps the canvases' subtrees as flat lists with each object's parts looked up
// once, and rebuilds them only when the scenes' structure changes (engine::Engine::
// structure_version: objects or components created or freed, objects re-parented). A frame
// with no structural change only recomputes rects and group values along those lists: no
// walk of the scene, no cast, no allocation once the lists have grown.

#include <cstdint>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/ui/rect.h"

namespace ui {

class Button;
class Canvas;
class CanvasGroup;
class Image;
class RectTransform;
class Slider;
class Text;

struct Element {
    engine::SceneObject* object = nullptr;
    Canvas* canvas = nullptr;
    Rect rect;          // pixels, y down
    float scale = 1.0f; // pixels per canvas unit
    float alpha = 1.0f; // product of the canvas groups above
    bool interactable = true;
    bool blocks_raycasts = true;
    int parent = -1; // index of the parent's element in the same list; -1 for a canvas
    // The object's first UI part of each kind (enabled or not), nullptr when it has none.
    Button* button = nullptr;
    Image* image = nullptr;
    Slider* slider = nullptr;
    Text* text = nullptr;
};

// The part when it is there, enabled and not being destroyed.
template <class T>
T* live(T* part) {
    return part && part->enabled() && !part->destroy_pending() ? part : nullptr;
}

class ElementList {
public:
    // The elements as laid out now on the current screen.
    const std::vector<Element>& update(const engine::Engine& engine);
    const std::vector<Element>& elements() const { return elements_; }

private:
    struct Node {
        engine::SceneObject* object = nullptr;
        RectTransform* rect_transform = nullptr;
        Button* button = nullptr;
        Image* image = nullptr;
        Slider* slider = nullptr;
        Text* text = nullptr;
        int parent = -1;          // node index; -1 for the canvas's own node
        int end = 0;              // one past the last node of its subtree
        int groups_begin = 0, groups_end = 0; // its CanvasGroups in groups_
        // Filled each update: the rect (pixels, y up) and the element it became.
        Rect up;
        int element = -1;
    };
    struct CanvasNodes {
        Canvas* canvas = nullptr;
        int begin = 0, end = 0; // its nodes
    };
    void rebuild(const engine::Engine& engine);
    void add_subtree(engine::SceneObject& object, int parent);

    std::uint64_t version_ = ~std::uint64_t{0};
    const engine::Engine* engine_ = nullptr;
    std::vector<Canvas*> found_;
    std::vector<CanvasNodes> canvases_; // root canvases in scene order
    std::vector<CanvasNodes*> order_;   // this frame's enabled ones by sort order
    std::vector<Node> nodes_;
    std::vector<CanvasGroup*> groups_;
    std::vector<Element> elements_;
};

// A fresh list (tools and tests; the UI system keeps an ElementList).
std::vector<Element> collect_elements(const engine::Engine& engine);

// What a touch at a point lands on. `element` is the topmost object that takes touches
// (a graphic or a control); `control` is the Button or Slider that reacts, at or above it
// (none when a plain graphic, such as a panel, catches the touch).
struct Hit {
    engine::SceneObject* element = nullptr;
    engine::Component* control = nullptr;
};

Hit hit_test(const std::vector<Element>& elements, engine::Vec2 point);

// The element of `object` in the list, nullptr when it is not laid out.
const Element* element_of(const std::vector<Element>& elements, const engine::SceneObject& object);

} // namespace ui
