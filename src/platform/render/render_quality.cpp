/*
 * Holds the shared graphics settings, created on the first call.
 */
#include "platform/render/render_quality.h"

namespace render {

RenderQuality& render_quality() {
    static RenderQuality quality;
    return quality;
}

} // namespace render
