/*
 * Turns anchors, pivots and offsets into pixel rectangles by walking the transform tree. A request
 * finds the outermost canvas, takes the safe area and the canvas's scale, then resolves one rect
 * after another from the canvas down to the object, each result serving as the parent of the next.
 * That work is y up; the flip to y down comes once, at the end.
 */
#include "platform/ui/rect_transform.h"

#include <algorithm>
#include <vector>

#include "platform/device/screen.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"

namespace ui {

using engine::Vec2;

Rect layout_rect(const Rect& parent, const RectTransform& child, float scale) {
    Vec2 box_min{parent.x + parent.width * child.anchor_min.x,
                 parent.y + parent.height * child.anchor_min.y};
    Vec2 box_max{parent.x + parent.width * child.anchor_max.x,
                 parent.y + parent.height * child.anchor_max.y};
    // With equal anchors the box has no extent and size_delta alone gives the size. For a parent
    // at 0,0 of 800x600, default fields and scale 2, the pivot point is 400,300, the size 200x200
    // and the result starts at 300,200.
    Vec2 size = box_max - box_min + child.size_delta * scale;
    Vec2 pivot_point{box_min.x + (box_max.x - box_min.x) * child.pivot.x,
                     box_min.y + (box_max.y - box_min.y) * child.pivot.y};
    pivot_point += child.anchored_position * scale;
    return {pivot_point.x - size.x * child.pivot.x, pivot_point.y - size.y * child.pivot.y,
            size.x, size.y};
}

Canvas* root_canvas_of(const engine::SceneObject& object) {
    Canvas* found = nullptr;
    // Keeps climbing after a hit, so the last canvas found, the outermost, wins.
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->object().get_component<Canvas>()) found = c;
    return found;
}

Vec2 screen_pixels() {
    const device::Screen& s = device::screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

Rect canvas_area_up() {
    const device::Screen& s = device::screen();
    const device::SafeInsets& in = s.safe_insets;
    return {in.left, in.bottom, std::max(0.0f, static_cast<float>(s.width) - in.left - in.right),
            std::max(0.0f, static_cast<float>(s.height) - in.top - in.bottom)};
}

Rect safe_area_down() {
    const Rect up = canvas_area_up();
    return {up.x, device::screen().safe_insets.top, up.width, up.height};
}

std::optional<Rect> RectTransform::screen_rect() const { return screen_rect_of(object()); }

std::optional<Rect> screen_rect_of(const engine::SceneObject& object) {
    Canvas* canvas = root_canvas_of(object);
    if (!canvas) return std::nullopt;
    Vec2 screen = screen_pixels();
    Rect rect = canvas_area_up();
    float scale = canvas->scale_factor({rect.width, rect.height});
    // Lay out from the canvas down to this object.
    std::vector<const engine::SceneObject*> chain;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent()) {
        chain.push_back(&t->object());
        if (&t->object() == &canvas->object()) break;
    }
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        // The starting rect already is the canvas's area, so a RectTransform on the canvas itself
        // must not move or resize it.
        if (*it == &canvas->object()) continue;
        if (const auto* rt = (*it)->get_component<RectTransform>())
            rect = layout_rect(rect, *rt, scale);
    }
    // On a 600 pixel high screen, y 100 up and height 50 give 600 - 100 - 50 = 450 down.
    return Rect{rect.x, screen.y - rect.y - rect.height, rect.width, rect.height};
}

IRONCONVOY_COMPONENT(RectTransform) {
    type.field("anchor_min", &RectTransform::anchor_min)
        .field("anchor_max", &RectTransform::anchor_max)
        .field("pivot", &RectTransform::pivot)
        .field("size_delta", &RectTransform::size_delta)
        .field("anchored_position", &RectTransform::anchored_position);
}

} // namespace ui
