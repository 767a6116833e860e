#pragma once
// Breaking UTF-8 text into lines and drawing it aligned in a rect.

#include <string>
#include <string_view>
#include <vector>

#include <imgui.h>

#include "platform/ui/rect.h"
#include "platform/ui/text_alignment.h"
#include "platform/ui/text_scale.h"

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
// The same into `out`, reusing its storage.
void layout_text(std::string_view text, float pixel_size, bool bold, float wrap_width, TextLayout& out);

// One label's layout, redone only when its string, size, boldness or wrap width changes.
class TextLayoutCache {
public:
    const TextLayout& get(std::string_view text, float pixel_size, bool bold, float wrap_width);

private:
    std::string text_; // the layout's views point into this copy
    float pixel_size_ = -1;
    bool bold_ = false;
    float wrap_width_ = -1;
    TextLayout layout_;
    friend float laid_out_size(const TextLayoutCache& cache);
};

// The pixel size a retained text was last laid out at (0 before its first drawing): what a
// test reads to see the text size reached it.
float laid_out_size(const TextLayoutCache& cache);

struct TextLook {
    float pixel_size = 14;
    bool bold = false;
    bool wrap = true;
    TextAlignment alignment = TextAlignment::UpperLeft;
    ImU32 color = IM_COL32_WHITE;
};

void draw_text(ImDrawList& list, const Rect& rect, std::string_view text, const TextLook& look);
// Draws a layout made for this rect's width (or for no wrapping).
void draw_text(ImDrawList& list, const Rect& rect, const TextLayout& layout, const TextLook& look);

} // namespace ui
