#pragma once
// Reading back what was drawn: call after the frame is rendered (3D and UI) and before the
// window swaps, while the back buffer still holds it.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/engine/math.h"

namespace render {

struct Image {
    int width = 0, height = 0;
    std::vector<std::uint8_t> rgba; // top row first
    bool empty() const { return width <= 0 || height <= 0; }
    engine::Color pixel(int x, int y) const; // (0, 0) is the top-left
};

// The current context's back buffer; empty when no context is current.
Image read_pixels();
// Writes the back buffer as PNG. False (logged) when nothing can be read or written.
bool save_screenshot(const std::filesystem::path& png);

} // namespace render
