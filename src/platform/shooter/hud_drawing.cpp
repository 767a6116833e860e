/*
 * Draws flat HUD shapes and text straight into the UI system's draw list. Each drawing call asks
 * list() afresh for that list and returns without effect when it is null, so callers need no check
 * of their own. Shapes drawn later cover earlier ones, which makes call order the layering. Sizes
 * come from the device screen in pixels, and text sizes pass through the UI's scaling before they
 * are measured or drawn.
 */
#include "platform/shooter/hud_drawing.h"

#include <cmath>

#include <imgui/imgui.h>

#include "platform/device/screen.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui_system.h"

namespace shooter::hud {
namespace {

// Null unless a UI system exists, is inside its GUI pass and draws to a screen. The pointer is
// fetched for each call and not kept, since it is only valid to draw with during that pass.
ImDrawList* list() {
    ui::UiSystem* system = ui::UiSystem::current();
    // Headless nothing is shown: the HUD skips its drawing there.
    return system && system->in_gui_pass() && system->draws_to_screen() ? system->gui_draw_list() : nullptr;
}

ImU32 packed(engine::Color c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }

} // namespace

bool drawing() { return list() != nullptr; }

engine::Vec2 screen_size() {
    const device::Screen& s = device::screen();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

// Insets are distances from each edge, so the right and bottom ones are subtracted: a width of
// 1920 with a right inset of 40 gives max.x = 1880.
void safe_area(engine::Vec2& min, engine::Vec2& max) {
    const device::SafeInsets& in = device::screen().safe_insets;
    const engine::Vec2 s = screen_size();
    min = {in.left, in.top};
    max = {s.x - in.right, s.y - in.bottom};
}

void line(engine::Vec2 a, engine::Vec2 b, engine::Color color, float thickness) {
    if (ImDrawList* l = list()) l->AddLine(ImVec2(a.x, a.y), ImVec2(b.x, b.y), packed(color), thickness);
}

void rect(engine::Vec2 min, engine::Vec2 max, engine::Color color) {
    if (ImDrawList* l = list()) l->AddRectFilled(ImVec2(min.x, min.y), ImVec2(max.x, max.y), packed(color), 4.0f);
}

void ring(engine::Vec2 c, float radius, engine::Color color, float thickness) {
    if (ImDrawList* l = list()) l->AddCircle(ImVec2(c.x, c.y), radius, packed(color), 48, thickness);
}

void disc(engine::Vec2 c, float radius, engine::Color color) {
    if (ImDrawList* l = list()) l->AddCircleFilled(ImVec2(c.x, c.y), radius, packed(color), 48);
}

void arc(engine::Vec2 c, float radius, float a0, float a1, engine::Color color, float thickness) {
    ImDrawList* l = list();
    if (!l) return;
    // ImGui measures from +x counter-clockwise in a y-down frame: ours is clockwise from up.
    l->PathArcTo(ImVec2(c.x, c.y), radius, a0 - engine::kPi * 0.5f, a1 - engine::kPi * 0.5f, 24);
    // Flag 0 leaves the path open, so the ends are not joined. Stroking also empties the path,
    // ready for the next shape.
    l->PathStroke(packed(color), 0, thickness);
}

void vignette(engine::Color color, float inner) {
    ImDrawList* l = list();
    if (!l) return;
    const engine::Vec2 s = screen_size();
    const ImVec2 c(s.x * 0.5f, s.y * 0.5f);
    const float r_in = inner * s.y * 0.5f;
    // Half the diagonal, the distance from centre to corner: about 1101 pixels on a 1920x1080
    // screen.
    const float r_out = std::sqrt(s.x * s.x + s.y * s.y) * 0.5f;
    // Same colour with zero alpha, so the blend across a quad changes opacity alone and not hue.
    const ImU32 clear = packed({color.r, color.g, color.b, 0.0f});
    const ImU32 full = packed(color);
    // A ring of quads from transparent inside to the colour outside.
    constexpr int kSteps = 48;
    for (int i = 0; i < kSteps; ++i) {
        const float a0 = 2.0f * engine::kPi * static_cast<float>(i) / kSteps;
        const float a1 = 2.0f * engine::kPi * static_cast<float>(i + 1) / kSteps;
        const ImVec2 p0(c.x + std::cos(a0) * r_in, c.y + std::sin(a0) * r_in);
        const ImVec2 p1(c.x + std::cos(a1) * r_in, c.y + std::sin(a1) * r_in);
        const ImVec2 q0(c.x + std::cos(a0) * r_out, c.y + std::sin(a0) * r_out);
        const ImVec2 q1(c.x + std::cos(a1) * r_out, c.y + std::sin(a1) * r_out);
        // The white texel of the font texture leaves the vertex colours unchanged.
        const ImVec2 uv = ImGui::GetFontTexUvWhitePixel();
        l->PrimReserve(6, 4);
        // Read after PrimReserve, which may restart the vertex numbering, and before the vertex
        // writes, which advance it. The reserved 6 indices and 4 vertices must match the writes
        // below exactly.
        const ImDrawIdx base = static_cast<ImDrawIdx>(l->_VtxCurrentIdx);
        l->PrimWriteVtx(p0, uv, clear);
        l->PrimWriteVtx(p1, uv, clear);
        l->PrimWriteVtx(q1, uv, full);
        l->PrimWriteVtx(q0, uv, full);
        l->PrimWriteIdx(base);
        l->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
        l->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
        l->PrimWriteIdx(base);
        l->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
        l->PrimWriteIdx(static_cast<ImDrawIdx>(base + 3));
    }
}

float text_width(const char* t, float size) {
    if (!list() || !t) return 0.0f;
    // Scaled as in text(), so the measured width matches what is drawn. The wrap width of 0 keeps
    // long strings on one line.
    size = ui::scaled_text_size(size);
    return ImGui::GetFont()->CalcTextSizeA(size, 10000.0f, 0.0f, t).x;
}

void text(engine::Vec2 pos, float size, const char* t, engine::Color color, bool align_right) {
    ImDrawList* l = list();
    if (!l || !t) return;
    ImFont* font = ImGui::GetFont();
    size = ui::scaled_text_size(size);
    // With the right edge at x = 500 and a text 120 wide, drawing starts at 380.
    if (align_right) pos.x -= font->CalcTextSizeA(size, 10000.0f, 0.0f, t).x;
    // A dark copy behind keeps the text readable over a bright sky.
    l->AddText(font, size, ImVec2(pos.x + 1.5f, pos.y + 1.5f), packed({0, 0, 0, color.a * 0.7f}), t);
    l->AddText(font, size, ImVec2(pos.x, pos.y), packed(color), t);
}

} // namespace shooter::hud
