/*
 * Makes RGBA8 images from files, raw bytes or code and turns them into GL textures on demand. File
 * loading and the generators both end in from_pixels, which checks the byte count. named() looks
 * in a process-wide cache, then tries the generators, then a file. GL is first touched in gl_id(),
 * which uploads from the kept pixels and does so again once its stored name is no longer valid.
 */
#include "platform/render/texture.h"
#include "platform/render/gl.h"

#include <cmath>
#include <map>
#include <string>

#include <stb_image.h>

#include "platform/engine/asset_path.h"
#include "platform/engine/log.h"

namespace render {

namespace {

// Adding a half makes the cast round to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1 gives 255.5,
// cut to 255.
std::uint8_t to_byte(float v) { return static_cast<std::uint8_t>(engine::clamp01(v) * 255.0f + 0.5f); }

// Calls fill(x, y) once per pixel, top row first, and packs each colour into four bytes, so a 4 x
// 4 image takes 64.
template <class Fill>
std::shared_ptr<Texture> generate(int w, int h, Fill fill) {
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            engine::Color c = fill(x, y);
            std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
            px[i] = to_byte(c.r);
            px[i + 1] = to_byte(c.g);
            px[i + 2] = to_byte(c.b);
            px[i + 3] = to_byte(c.a);
        }
    return Texture::from_pixels(w, h, std::move(px));
}

// Smooth value noise on a lattice that wraps, so the texture tiles.
float lattice(int x, int y, int period) {
    // % keeps the sign of its left operand, so the period is added back: with period 8, -1 becomes
    // 7 and 8 becomes 0. Opposite edges thus read the same lattice values.
    x = ((x % period) + period) % period;
    y = ((y % period) + period) % period;
    std::uint32_t n = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
    // The hash relies on unsigned arithmetic wrapping on overflow; its low 16 bits are then scaled
    // to 0..1.
    n = (n << 13) ^ n;
    n = n * (n * n * 15731u + 789221u) + 1376312589u;
    return static_cast<float>(n & 0xffffu) / 65535.0f;
}
float value_noise(float x, float y, int period) {
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    float fx = x - static_cast<float>(x0), fy = y - static_cast<float>(y0);
    // Eases the fraction so the slope is zero at lattice points and the grid shows no creases:
    // 0.25 becomes 0.0625 * 2.5 = 0.15625.
    fx = fx * fx * (3 - 2 * fx);
    fy = fy * fy * (3 - 2 * fy);
    float a = engine::lerp(lattice(x0, y0, period), lattice(x0 + 1, y0, period), fx);
    float b = engine::lerp(lattice(x0, y0 + 1, period), lattice(x0 + 1, y0 + 1, period), fx);
    return engine::lerp(a, b, fy);
}

std::shared_ptr<Texture> make_generated(std::string_view name) {
    if (name == "white") return generate(4, 4, [](int, int) { return engine::Color::white(); });
    if (name == "soft_circle")
        return generate(64, 64, [](int x, int y) {
            // Pixel centres are mapped to -1..1, so x = 0 gives -0.984 and x = 63 gives 0.984 and
            // the disc is symmetric. The corners lie further than 1 from the centre and clamp to
            // alpha 0.
            float dx = (static_cast<float>(x) + 0.5f) / 32.0f - 1.0f;
            float dy = (static_cast<float>(y) + 0.5f) / 32.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = engine::clamp01(1.0f - d);
            return engine::Color{1, 1, 1, a * a * (3 - 2 * a)};
        });
    if (name == "checker")
        return generate(64, 64, [](int x, int y) {
            // Squares are 8 pixels wide: (0, 0) is the darker grey, (8, 0) the lighter and (8, 8)
            // the darker again.
            float g = ((x / 8 + y / 8) % 2) ? 0.8f : 0.4f;
            return engine::Color{g, g, g, 1};
        });
    if (name == "noise")
        return generate(128, 128, [](int x, int y) {
            float fx = static_cast<float>(x) / 128.0f, fy = static_cast<float>(y) / 128.0f;
            // Each octave's scale equals its period, so its lattice wraps exactly at the image
            // edge; change both together or the texture stops tiling. The weights add up to 1,
            // which keeps g within about 0.55..1.
            float v = 0.5f * value_noise(fx * 8, fy * 8, 8) + 0.3f * value_noise(fx * 16, fy * 16, 16) +
                      0.2f * value_noise(fx * 32, fy * 32, 32);
            float g = 0.55f + 0.45f * v;
            return engine::Color{g, g, g, 1};
        });
    return nullptr;
}

} // namespace

std::shared_ptr<Texture> Texture::from_pixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != static_cast<std::size_t>(width) * height * 4) {
        engine::log_error("texture: pixel data does not match " + std::to_string(width) + " x " +
                          std::to_string(height));
        return nullptr;
    }
    auto t = std::make_shared<Texture>();
    t->width_ = width;
    t->height_ = height;
    t->pixels_ = std::move(rgba);
    return t;
}

std::shared_ptr<Texture> Texture::from_file(const std::filesystem::path& path) {
    int w = 0, h = 0, channels = 0;
    // Asking for 4 channels makes stb_image expand grey and RGB files to RGBA, whatever count it
    // reports in channels.
    stbi_uc* data = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!data) {
        engine::log_error("texture \"" + path.string() + "\": cannot be read (" +
                          (stbi_failure_reason() ? stbi_failure_reason() : "unknown") + ")");
        return nullptr;
    }
    std::vector<std::uint8_t> px(data, data + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return from_pixels(w, h, std::move(px));
}

std::shared_ptr<Texture> Texture::named(std::string_view name) {
    // The map shares ownership, so a named texture outlives its last user, and callers that ask
    // for the same name get the same object, its repeat flag included. std::less<> lets find()
    // take the string_view without building a string.
    static std::map<std::string, std::shared_ptr<Texture>, std::less<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Texture> t = make_generated(name);
    if (!t) t = from_file(engine::resolve_asset(std::string(name)));
    if (t) cache.emplace(std::string(name), t); // failures are retried (and logged) each time
    return t;
}

Texture::~Texture() {
    // A name from a context that has gone must not be deleted, as the same number may belong to
    // another texture in the new one.
    if (name_.valid()) glDeleteTextures(1, &name_.id);
}

engine::Color Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return engine::Color::clear();
    std::size_t i = (static_cast<std::size_t>(y) * width_ + x) * 4;
    return {pixels_[i] / 255.0f, pixels_[i + 1] / 255.0f, pixels_[i + 2] / 255.0f,
            pixels_[i + 3] / 255.0f};
}

unsigned Texture::gl_id() {
    if (name_.valid()) return name_.id;
    // The generation is stored next to the name so that a later change of context can be noticed.
    name_ = {0, gl_generation()};
    glGenTextures(1, &name_.id);
    // On this upload path the texture stays bound to the active unit; the early return above binds
    // nothing.
    glBindTexture(GL_TEXTURE_2D, name_.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Stored top row first, so the UI's v = 0 is the top; mesh coordinates count v up from
    // the bottom and the shaders flip it.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels_.data());
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // The wrap mode is fixed at upload, so repeat has to be set before the first call; an existing
    // GL texture keeps its mode.
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return name_.id;
}

} // namespace render
