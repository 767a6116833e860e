#pragma once
// A region of a texture, for UI images: the rectangle in pixels (from the top-left of the
// texture) and the pivot (0..1 within the region, (0.5, 0.5) is the centre).

#include <memory>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace render {

// A rectangle in pixels, x and y from the top-left.
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
};

class Sprite {
public:
    Sprite() = default;
    // The whole texture when `region` is empty (zero size).
    Sprite(std::shared_ptr<Texture> texture, PixelRect region = {}, engine::Vec2 pivot = {0.5f, 0.5f});
    // A whole-texture sprite of Texture::named(name); an empty sprite (logged) when missing.
    static Sprite named(std::string_view texture_name);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const PixelRect& region() const { return region_; }
    engine::Vec2 pivot() const { return pivot_; }
    engine::Vec2 size() const { return {region_.width, region_.height}; }
    bool empty() const { return texture_ == nullptr; }

    // Texture coordinates of the region's corners, top-left and bottom-right, with v = 0 at
    // the top of the texture (as the UI draw lists take them).
    engine::Vec2 uv_min() const;
    engine::Vec2 uv_max() const;

private:
    std::shared_ptr<Texture> texture_;
    PixelRect region_;
    engine::Vec2 pivot_{0.5f, 0.5f};
};

} // namespace render
