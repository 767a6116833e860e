#pragma once
// RGBA8 images for materials and sprites: loaded from a file (stb_image), made from pixels,
// or one of our own generated in code, by name:
//   "white"        4 x 4 opaque white (materials without a texture use it)
//   "soft_circle"  64 x 64 white disc whose alpha fades to the rim (particles, dots)
//   "checker"      64 x 64 two-grey checker (placeholders, debugging)
//   "noise"        128 x 128 tiling grey value noise (ground)
// Pixels stay on the CPU until first drawn; the GPU copy is made then.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/gl_name.h"

namespace render {

class Texture {
public:
    // `rgba` holds width * height * 4 bytes, top row first. Wrong sizes give nullptr.
    static std::shared_ptr<Texture> from_pixels(int width, int height, std::vector<std::uint8_t> rgba);
    // Any format stb_image reads; nullptr (logged) when the file is missing or unreadable.
    static std::shared_ptr<Texture> from_file(const std::filesystem::path& path);
    // Our generated textures (above), or an image under the asset root by relative path,
    // loaded once and kept. nullptr (logged) when neither.
    static std::shared_ptr<Texture> named(std::string_view name);

    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    engine::Color pixel(int x, int y) const; // (0, 0) is the top-left

    // Repeat (default) or clamp at the edges; linear filtering either way.
    bool repeat = true;

    // The GL texture name, uploading first when needed (needs a current GL context). The UI
    // passes it to its draw lists as the texture id.
    unsigned gl_id();

    Texture() = default; // use the factories

private:
    int width_ = 0, height_ = 0;
    std::vector<std::uint8_t> pixels_;
    GlName name_;
};

} // namespace render
