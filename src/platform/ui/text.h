#pragma once
// A text label drawn inside its rect: UTF-8, DejaVu Sans regular or bold.

#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/ui/text_alignment.h"

namespace ui {

class TextLayoutCache;

class Text : public engine::Component {
public:
    std::string text;
    float font_size = 14.0f; // canvas units (pixels at scale 1)
    engine::Color color{0.2f, 0.2f, 0.2f, 1.0f};
    TextAlignment alignment = TextAlignment::UpperLeft;
    // Breaks lines at word boundaries to fit the rect's width; off, lines run past it.
    bool wrap = true;
    bool bold = false;
    // Labels let touches through to what lies under them (a button's own text included).
    bool raycast_target = false;

    Text();
    ~Text() override;
    // The layout the UI draws, kept between frames and redone only when the string, size,
    // boldness or width changes (the painter's).
    TextLayoutCache& layout_cache();

private:
    std::unique_ptr<TextLayoutCache> layout_cache_;
};

} // namespace ui
