/*
 * Splits text into measured lines, caches the result per label and draws it aligned in a rect.
 * layout_text does the breaking; TextLayoutCache wraps it and owns a copy of the string, while
 * draw_text either lays out on the spot or takes a finished layout. Lines are views, so the text
 * behind a layout must outlive it unchanged. The text scale is only stored here; neither layout
 * nor drawing applies it.
 */
#include "platform/ui/text_layout.h"

#include <cfloat>

#include "platform/ui/fonts.h"

namespace ui {

namespace {

float width_of(ImFont* font, float size, const char* begin, const char* end) {
    return font->CalcTextSizeA(size, FLT_MAX, 0.0f, begin, end).x;
}

const char* skip_spaces(const char* p, const char* end) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    return p;
}

// One UTF-8 character on from `p`.
const char* next_char(const char* p, const char* end) {
    // Steps one byte before testing, so p must be below end; then passes the continuation bytes,
    // so a character is not split.
    ++p;
    while (p < end && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) ++p;
    return p;
}

} // namespace

TextLayout layout_text(std::string_view text, float size, bool bold, float wrap_width) {
    TextLayout out;
    layout_text(text, size, bold, wrap_width, out);
    return out;
}

void layout_text(std::string_view text, float size, bool bold, float wrap_width, TextLayout& out) {
    ImFont* font = font_for(size, bold);
    out.lines.clear();
    out.width = 0;
    out.line_height = size;
    // Trailing blanks are cut before measuring, so they do not shift centred or right-aligned
    // lines, and the '\r' of a CRLF goes too.
    auto add = [&](const char* b, const char* e) {
        while (e > b && (e[-1] == ' ' || e[-1] == '\t' || e[-1] == '\r')) --e;
        TextLine line{std::string_view(b, static_cast<size_t>(e - b)), width_of(font, size, b, e)};
        if (line.width > out.width) out.width = line.width;
        out.lines.push_back(line);
    };
    const char* p = text.data();
    const char* end = text.data() + text.size();
    float scale = size / font->FontSize;
    while (true) {
        const char* para_end = p;
        while (para_end < end && *para_end != '\n') ++para_end;
        if (wrap_width <= 0) {
            add(p, para_end);
        } else {
            const char* s = p;
            // Runs once even for an empty paragraph, so a blank line keeps its height.
            do {
                const char* wrap = font->CalcWordWrapPositionA(scale, s, para_end, wrap_width);
                if (wrap <= s) wrap = next_char(s, para_end); // not even one character fits
                if (wrap > para_end) wrap = para_end;
                add(s, wrap);
                s = skip_spaces(wrap, para_end);
            } while (s < para_end);
        }
        // Tested before stepping over the '\n', so "a\n" yields two lines, the second empty.
        if (para_end >= end) break;
        p = para_end + 1;
    }
    out.height = out.line_height * static_cast<float>(out.lines.size());
}

namespace {
float g_text_scale = 1.0f;
}

// Zero, negative and NaN factors fall back to 1.
void set_text_scale(float scale) { g_text_scale = scale > 0.0f ? scale : 1.0f; }
float text_scale() { return g_text_scale; }
float laid_out_size(const TextLayoutCache& cache) { return cache.pixel_size_ > 0 ? cache.pixel_size_ : 0.0f; }

const TextLayout& TextLayoutCache::get(std::string_view text, float size, bool bold, float wrap_width) {
    if (text != text_ || size != pixel_size_ || bold != bold_ || wrap_width != wrap_width_) {
        // Copied first, since the new layout's views must point into text_ and not into the
        // caller's string.
        text_.assign(text);
        pixel_size_ = size;
        bold_ = bold;
        wrap_width_ = wrap_width;
        layout_text(text_, size, bold, wrap_width, layout_);
    }
    return layout_;
}

const TextLayout& TextLayoutCache::get_fitted(std::string_view text, float base, float wanted, bool bold, bool wrap,
                                              float box_w, float box_h, float& pixel_size_out) {
    const float wrap_width = wrap ? box_w : 0.0f;
    // Compares wanted and not pixel_size_, which may hold a smaller fitted size; otherwise a
    // fitted label would be searched again on each call.
    if (text == text_ && wanted == wanted_ && bold == bold_ && wrap_width == wrap_width_ && box_w == box_w_ &&
        box_h == box_h_) {
        pixel_size_out = pixel_size_;
        return layout_;
    }
    wanted_ = wanted;
    box_w_ = box_w;
    box_h_ = box_h;
    fitted_ = false;
    auto spills = [&](const TextLayout& l) { return l.width > box_w + 0.5f || l.height > box_h + 0.5f; };
    get(text, wanted, bold, wrap_width);
    if (wanted > base && spills(layout_)) {
        // Only where the base size fits: a label made to run past its box keeps doing so.
        get(text, base, bold, wrap_width);
        if (!spills(layout_)) {
            fitted_ = true;
            float best = base;
            // Base 16 and wanted 32 try 18, 20 and so on up to 30; wanted itself has already
            // spilled. The search ends at the first spill and keeps the size before it, or base.
            for (int step = 1; step < 8; ++step) { // the largest of a few sizes up from base
                const float size = base + (wanted - base) * static_cast<float>(step) / 8.0f;
                if (spills(layout_text(text, size, bold, wrap_width))) break;
                best = size;
            }
            get(text, best, bold, wrap_width);
        } else {
            get(text, wanted, bold, wrap_width);
        }
    }
    pixel_size_out = pixel_size_;
    return layout_;
}

void draw_text(ImDrawList& list, const Rect& rect, std::string_view text, const TextLook& look) {
    if (text.empty() || look.pixel_size <= 0) return;
    // Immediate-mode labels come anew each frame: one scratch layout keeps its storage.
    static TextLayout scratch;
    // The views in scratch point into the caller's text, so they hold only for the draw below.
    layout_text(text, look.pixel_size, look.bold, look.wrap ? rect.width : 0.0f, scratch);
    draw_text(list, rect, scratch, look);
}

void draw_text(ImDrawList& list, const Rect& rect, const TextLayout& layout, const TextLook& look) {
    if (look.pixel_size <= 0) return;
    ImFont* font = font_for(look.pixel_size, look.bold);
    float hx = horizontal_factor(look.alignment);
    float vy = vertical_factor(look.alignment);
    // A layout taller than the rect makes the difference negative: middle alignment then overflows
    // equally above and below, lower alignment only above.
    float y = rect.y + (rect.height - layout.height) * vy;
    for (const TextLine& line : layout.lines) {
        float x = rect.x + (rect.width - line.width) * hx;
        if (!line.text.empty())
            list.AddText(font, look.pixel_size, ImVec2(x, y), look.color, line.text.data(),
                         line.text.data() + line.text.size());
        y += layout.line_height;
    }
}

} // namespace ui
