#pragma once
// A screen rectangle in pixels, y down from the top-left corner of the screen (what taps,
// automation, the on-screen controls and the immediate-mode GUI use). It lives beside the
// math so that input and the UI share it without depending on each other.

#include "platform/engine/math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    float x_max() const { return x + width; }
    float y_max() const { return y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    // Edges inclusive at the top-left, exclusive at the bottom-right, so that neighbours
    // never both take a point.
    bool contains(Vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height;
    }
    bool operator==(const Rect&) const = default;
};

} // namespace engine
