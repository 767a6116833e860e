/*
 * Resolves which sprite an image shows and registers its fields and enums for reflection under
 * string names. The sprite comes from the `sprite` name until code supplies one directly, after
 * which the name is ignored for good.
 */
#include "platform/ui/image.h"

#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace ui {

const render::Sprite& Image::current_sprite() {
    if (!set_in_code_ && loaded_name_ != sprite) {
        // Remembered before the lookup, so a name is looked up once per change and not on every
        // draw, whatever the lookup yields.
        loaded_name_ = sprite;
        sprite_ = sprite.empty() ? render::Sprite() : render::Sprite::named(sprite);
    }
    return sprite_;
}

void Image::set_sprite(render::Sprite s) {
    sprite_ = std::move(s);
    // Nothing clears this flag, so passing an empty sprite does not bring the named one back.
    set_in_code_ = true;
}

IRONCONVOY_ENUM(ImageType) {
    type.value("Simple", ImageType::Simple).value("Filled", ImageType::Filled);
}
IRONCONVOY_ENUM(FillMethod) {
    type.value("Horizontal", FillMethod::Horizontal)
        .value("Vertical", FillMethod::Vertical)
        .value("Radial360", FillMethod::Radial360);
}

IRONCONVOY_COMPONENT(Image) {
    type.field("sprite", &Image::sprite)
        .field("color", &Image::color)
        .field("image_type", &Image::image_type)
        .field("fill_method", &Image::fill_method)
        .field("fill_origin", &Image::fill_origin)
        .field("fill_clockwise", &Image::fill_clockwise)
        .field("fill_amount", &Image::fill_amount)
        .field("preserve_aspect", &Image::preserve_aspect)
        .field("raycast_target", &Image::raycast_target);
}

} // namespace ui
