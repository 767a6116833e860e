/*
 * Describes a sprite as a pixel rectangle of a shared texture and converts its corners to texture
 * coordinates by dividing by the texture's size.
 */
#include "platform/render/sprite.h"

namespace render {

Sprite::Sprite(std::shared_ptr<Texture> texture, PixelRect region, engine::Vec2 pivot)
    : texture_(std::move(texture)), region_(region), pivot_(pivot) {
    // One side of zero or less is enough to select the full image; without a texture the region
    // stays as given.
    if (texture_ && (region_.width <= 0 || region_.height <= 0))
        region_ = {0, 0, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())};
}

Sprite Sprite::named(std::string_view texture_name) { return Sprite(Texture::named(texture_name)); }

engine::Vec2 Sprite::uv_min() const {
    if (!texture_) return {0, 0};
    return {region_.x / static_cast<float>(texture_->width()),
            region_.y / static_cast<float>(texture_->height())};
}

// A 32 x 32 region at (64, 0) of a 128 x 64 texture runs from (0.5, 0) to (0.75, 0.5).
engine::Vec2 Sprite::uv_max() const {
    if (!texture_) return {1, 1};
    return {(region_.x + region_.width) / static_cast<float>(texture_->width()),
            (region_.y + region_.height) / static_cast<float>(texture_->height())};
}

} // namespace render
