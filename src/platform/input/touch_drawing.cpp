/*
 * Draws filled circles and rounded rectangles into the UI system's draw list, which is looked up
 * again for each shape because it is usable only during the GUI pass.
 */
#include "platform/input/touch_drawing.h"

#include <imgui/imgui.h>

#include "platform/ui/ui_system.h"

namespace input::detail {
namespace {

ImDrawList* gui_list() {
    ui::UiSystem* system = ui::UiSystem::current();
    return system && system->in_gui_pass() ? system->gui_draw_list() : nullptr;
}

// The conversion clamps each channel to 0..1 before packing, so out-of-range colours saturate.
ImU32 packed(engine::Color c) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a));
}

} // namespace

void draw_touch_circle(engine::Vec2 center, float radius, engine::Color color) {
    if (ImDrawList* list = gui_list()) list->AddCircleFilled(ImVec2(center.x, center.y), radius, packed(color), 32);
}

void draw_touch_rect(const ui::Rect& rect, engine::Color color) {
    if (ImDrawList* list = gui_list())
        list->AddRectFilled(ImVec2(rect.x, rect.y), ImVec2(rect.x_max(), rect.y_max()), packed(color), 12.0f);
}

} // namespace input::detail
