/*
 * Copies the back buffer into memory, flips it to top row first and, for a screenshot, writes it
 * out as PNG. An empty Image is how read_pixels reports failure, and save_screenshot turns that
 * into a logged false.
 */
#include "platform/render/screenshot.h"

#include <SDL.h>

#include <stb_image_write.h>

#include <cstring>

#include "platform/engine/log.h"
#include "platform/render/gl.h"

namespace render {

engine::Color Image::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return engine::Color::clear();
    // In an image 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36. The cast widens the
    // product before it could overflow an int.
    std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
    return {rgba[i] / 255.0f, rgba[i + 1] / 255.0f, rgba[i + 2] / 255.0f, rgba[i + 3] / 255.0f};
}

Image read_pixels() {
    Image image;
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window || gl_generation() == 0) return image;
    SDL_GL_GetDrawableSize(window, &image.width, &image.height);
    if (image.empty()) return image;
    const std::size_t row = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottom_up(row * image.height);
    // Rows must arrive without padding, because the buffer and the copy below count exactly width
    // * 4 bytes each.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
    // GL counts rows from the bottom; images from the top.
    image.rgba.resize(bottom_up.size());
    // With height 3, row 0 is taken from row 2, row 1 from itself and row 2 from row 0.
    for (int y = 0; y < image.height; ++y)
        std::memcpy(&image.rgba[static_cast<std::size_t>(y) * row],
                    &bottom_up[static_cast<std::size_t>(image.height - 1 - y) * row], row);
    return image;
}

bool save_screenshot(const std::filesystem::path& png) {
    Image image = read_pixels();
    if (image.empty()) {
        engine::log_error("screenshot \"" + png.string() + "\": no rendered frame to read (no window)");
        return false;
    }
    // Opaque, whatever the alpha left in the back buffer.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    // The error code keeps a failed directory creation from throwing; the write below then fails
    // and is what gets logged.
    std::error_code ec;
    if (png.has_parent_path()) std::filesystem::create_directories(png.parent_path(), ec);
    if (!stbi_write_png(png.string().c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
        engine::log_error("screenshot \"" + png.string() + "\": cannot be written");
        return false;
    }
    engine::log_info("screenshot written: " + png.string());
    return true;
}

} // namespace render
