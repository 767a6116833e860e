#include "platform/ui/touch_controls.h"

#include <imgui.h>

#include <optional>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/input/touch_control.h"
#include "platform/ui/rect_transform.h"

namespace ui {
namespace {

std::optional<Rect> layout_area(const engine::SceneObject& object) {
    if (!object.get_component<RectTransform>()) return std::nullopt;
    return screen_rect_of(object);
}

// Installed while the program starts, before any control can ask.
[[maybe_unused]] const bool layout_installed = (input::set_layout_area(&layout_area), true);

ImU32 packed(engine::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

} // namespace

void draw_touch_controls(ImDrawList& list) {
    std::vector<input::TouchShape> shapes;
    for (const input::TouchControl* control : input::TouchControl::enabled_controls())
        control->look(shapes);
    const float opacity = input::touch_preferences().opacity;
    for (input::TouchShape& s : shapes) {
        s.color.a *= opacity;
        if (s.kind == input::TouchShape::Kind::Circle)
            list.AddCircleFilled(ImVec2(s.center.x, s.center.y), s.radius, packed(s.color), 32);
        else
            list.AddRectFilled(ImVec2(s.rect.x, s.rect.y), ImVec2(s.rect.x_max(), s.rect.y_max()),
                               packed(s.color), 12.0f);
    }
}

} // namespace ui
