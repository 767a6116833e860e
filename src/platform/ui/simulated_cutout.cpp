/*
 * Blacks out the middle of each screen edge that has a safe inset, using the sizes held by the
 * device's screen.
 */
#include "platform/ui/simulated_cutout.h"

#include <imgui.h>

#include <algorithm>

#include "platform/device/screen.h"

namespace ui {

void paint_simulated_cutouts(ImDrawList& list) {
    const device::Screen& s = device::screen();
    if (!s.simulated_cutout) return;
    const device::SafeInsets& in = s.safe_insets;
    const float w = static_cast<float>(s.width), h = static_cast<float>(s.height);
    const ImU32 black = IM_COL32(0, 0, 0, 255);
    // A notch takes the middle of its edge, rounded where it meets the picture.
    const float rounding = 0.5f * std::max({in.left, in.right, in.top, in.bottom});
    // With left = 90 on a screen 1000 high, the bar covers x 0 to 90 and y 300 to 700. The corners
    // facing the picture are rounded, by 45 if 90 is the largest inset.
    if (in.left > 0) list.AddRectFilled({0, h * 0.3f}, {in.left, h * 0.7f}, black, rounding, ImDrawFlags_RoundCornersRight);
    if (in.right > 0)
        list.AddRectFilled({w - in.right, h * 0.3f}, {w, h * 0.7f}, black, rounding, ImDrawFlags_RoundCornersLeft);
    if (in.top > 0) list.AddRectFilled({w * 0.3f, 0}, {w * 0.7f, in.top}, black, rounding, ImDrawFlags_RoundCornersBottom);
    if (in.bottom > 0)
        list.AddRectFilled({w * 0.3f, h - in.bottom}, {w * 0.7f, h}, black, rounding, ImDrawFlags_RoundCornersTop);
}

} // namespace ui
