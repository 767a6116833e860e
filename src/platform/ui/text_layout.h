#pragma once
// Breaking UTF-8 text into lines and drawing it aligned in a rect.

#include <string_view>
#include <vector>

#include <imgui.h>

#include "platform/ui/rect.h"
#include "platform/ui/text_alignment.h"

namespace ui {

struct TextLine {
    std::string_view text;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float line_height = 0;
    float width = 0;  // of the widest line
    float height = 0; // of all lines
};

// Lines break at '\n' and, when wrap_width > 0, between words to fit that width (a word
// longer than the width is broken inside). Views point into `text`.
TextLayout layout_text(std::string_view text, float pixel_size, bool bold, float wrap_width);

struct TextLook {
    float pixel_size = 14;
    bool bold = false;
    bool wrap = true;
    TextAlignment alignment = TextAlignment::UpperLeft;
    ImU32 color = IM_COL32_WHITE;
};

void draw_text(ImDrawList& list, const Rect& rect, std::string_view text, const TextLook& look);

} // namespace ui
