#pragma once
// The UI's fonts: DejaVu Sans regular and bold, rasterised once per process at a small and
// a large size into one atlas that every UI context shares. Text of other sizes is scaled
// from the nearest of them.

#include <imgui.h>

namespace ui {

inline constexpr const char* kRegularFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline constexpr const char* kBoldFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Built on first use (its pixels are ready for a renderer to upload).
ImFontAtlas& font_atlas();

// The font to draw `pixel_size` text with (always one; the built-in one when DejaVu is missing).
ImFont* font_for(float pixel_size, bool bold);

} // namespace ui
