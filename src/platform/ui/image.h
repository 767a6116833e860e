#pragma once
// A coloured or textured rectangle, optionally filled only in part (bars, timers).

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/sprite.h"

namespace ui {

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public engine::Component {
public:
    // A texture by name (render::Texture::named: our generated ones or an image path under
    // the assets); empty draws the plain colour. The colour tints the texture.
    std::string sprite;
    engine::Color color = engine::Color::white();
    ImageType image_type = ImageType::Simple;
    FillMethod fill_method = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
    // 2 top, 3 left.
    int fill_origin = 0;
    bool fill_clockwise = true;
    // 0..1; values outside are read as the nearest end.
    float fill_amount = 1.0f;
    bool preserve_aspect = false;
    bool raycast_target = true;

    // What is drawn: set_sprite's, else the one named by `sprite` (loaded on first use).
    const render::Sprite& current_sprite();
    void set_sprite(render::Sprite s);

    void set_fill_amount(float amount) { fill_amount = engine::clamp01(amount); }
    float effective_fill() const {
        return image_type == ImageType::Filled ? engine::clamp01(fill_amount) : 1.0f;
    }

private:
    render::Sprite sprite_;
    std::string loaded_name_; // the `sprite` name sprite_ was loaded from
    bool set_in_code_ = false;
};

} // namespace ui
