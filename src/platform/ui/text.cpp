/*
 * Builds a label's layout cache on first use and registers the label's fields and alignment names
 * for reflection. The cache is left out of the registered fields.
 */
#include "platform/ui/text.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text_layout.h"

namespace ui {

// Defined here because the unique_ptr member needs the complete TextLayoutCache to destroy it, and
// the header only declares that type.
Text::Text() = default;
Text::~Text() = default;

TextLayoutCache& Text::layout_cache() {
    // Labels that are never laid out allocate no cache. The returned reference stays good for as
    // long as the label keeps its cache.
    if (!layout_cache_) layout_cache_ = std::make_unique<TextLayoutCache>();
    return *layout_cache_;
}

IRONCONVOY_ENUM(TextAlignment) {
    type.value("UpperLeft", TextAlignment::UpperLeft)
        .value("UpperCenter", TextAlignment::UpperCenter)
        .value("UpperRight", TextAlignment::UpperRight)
        .value("MiddleLeft", TextAlignment::MiddleLeft)
        .value("MiddleCenter", TextAlignment::MiddleCenter)
        .value("MiddleRight", TextAlignment::MiddleRight)
        .value("LowerLeft", TextAlignment::LowerLeft)
        .value("LowerCenter", TextAlignment::LowerCenter)
        .value("LowerRight", TextAlignment::LowerRight);
}

IRONCONVOY_COMPONENT(Text) {
    type.field("text", &Text::text)
        .field("font_size", &Text::font_size)
        .field("color", &Text::color)
        .field("alignment", &Text::alignment)
        .field("wrap", &Text::wrap)
        .field("bold", &Text::bold)
        .field("raycast_target", &Text::raycast_target);
}

} // namespace ui
