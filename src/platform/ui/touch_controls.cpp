#include "platform/ui/touch_controls.h"

#include <imgui.h>

#include <optional>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/input/touch_control.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/rect_transform.h"

namespace ui {
namespace {

std::optional<Rect> layout_area(const engine::SceneObject& object) {
    // screen_rect_of would answer with the parent's rect for an object without a RectTransform, so
    // that case must be turned away first.
    if (!object.get_component<RectTransform>()) return std::nullopt;
    return screen_rect_of(object);
}

// The canvas groups on the object and its parents, as they act on the UI's own elements:
// alphas multiply, and any group that is not interactable or lets touches through makes
// the control inert. A character's controls switch with their group this way.
input::ControlGroup group_of(const engine::SceneObject& object) {
    input::ControlGroup g;
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (const CanvasGroup* group = t->object().get_component<CanvasGroup>()) {
            g.alpha *= engine::clamp01(group->alpha);
            g.interactable = g.interactable && group->interactable && group->blocks_raycasts;
        }
    return g;
}

// Installed while the program starts, before any control can ask.
[[maybe_unused]] const bool layout_installed =
    (input::set_layout_area(&layout_area), input::set_group_source(&group_of), true);

ImU32 packed(engine::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

} // namespace

void draw_touch_controls(ImDrawList& list) {
    static std::vector<input::TouchShape> shapes; // kept: drawing allocates nothing a frame
    shapes.clear();
    for (const input::TouchControl* control : input::TouchControl::enabled_controls()) {
        const float alpha = control->group().alpha;
        if (alpha <= 0.0f) continue;
        const std::size_t first = shapes.size();
        control->look(shapes);
        for (std::size_t k = first; k < shapes.size(); ++k) shapes[k].color.a *= alpha;
    }
    for (const input::TouchShape& s : shapes) {
        if (s.kind == input::TouchShape::Kind::Circle)
            list.AddCircleFilled(ImVec2(s.center.x, s.center.y), s.radius, packed(s.color), 32);
        else
            list.AddRectFilled(ImVec2(s.rect.x, s.rect.y), ImVec2(s.rect.x_max(), s.rect.y_max()),
                               packed(s.color), 12.0f);
    }
}

} // namespace ui
