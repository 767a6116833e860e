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
    // The layout for `wanted` size, or, where that would spill out of a box of `box_w` x
    // `box_h` that the text's `base` size fits, the largest size between the two that fits
    // (the player's larger text grows as far as each label's room allows; never below base).
    // The size laid out at is in `pixel_size_out`. Redone only when an input changes.
    const TextLayout& get_fitted(std::string_view text, float base, float wanted, bool bold, bool wrap, float box_w,
                                 float box_h, float& pixel_size_out);
    // Whether the last get_fitted stopped short of its wanted size.
    bool fitted() const { return fitted_; }

private:
    std::string text_; // the layout's views point into this copy
    float pixel_size_ = -1;
    bool bold_ = false;
    float wrap_width_ = -1;
    TextLayout layout_;
    // The last get_fitted's inputs besides those above.
    float wanted_ = -1, box_w_ = -1, box_h_ = -1;
    bool fitted_ = false;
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
