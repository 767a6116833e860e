/*
 * Turns one laid-out element into draw-list geometry. paint() works out the button's colour first,
 * because it tints the image or, without a live image, fills a plain rectangle; the slider and
 * then the text go on top. Images pass through paint_image(), which fits the aspect, then cuts the
 * rect and its texture coordinates together for a partial fill, or hands over to add_radial() for
 * a pie shape. Rects are in pixels with y down.
 */
#include "platform/ui/painter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"

namespace ui {

using engine::Color;
using engine::Vec2;

// Channels are clamped after alpha is multiplied in, then rounded to the nearest byte: 0.5 gives
// 127.5, which becomes 128.
ImU32 to_im_color(Color c, float alpha) {
    auto byte = [](float v) { return static_cast<int>(std::lround(engine::clamp01(v) * 255.0f)); };
    return IM_COL32(byte(c.r), byte(c.g), byte(c.b), byte(c.a * alpha));
}

namespace {

Color tint(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// A null id means plain colour, and add_rect() then ignores the texture coordinates.
struct Texturing {
    ImTextureID id = nullptr;
    Vec2 uv_min{0, 0}, uv_max{1, 1};
};

void add_rect(ImDrawList& list, const Rect& r, const Texturing& tex, Vec2 uv0, Vec2 uv1, ImU32 col) {
    if (r.width <= 0 || r.height <= 0) return;
    if (tex.id)
        list.AddImage(tex.id, ImVec2(r.x, r.y), ImVec2(r.x_max(), r.y_max()), ImVec2(uv0.x, uv0.y),
                      ImVec2(uv1.x, uv1.y), col);
    else
        list.AddRectFilled(ImVec2(r.x, r.y), ImVec2(r.x_max(), r.y_max()), col);
}

// Where the ray from the centre at `angle` (radians, y down) leaves the rect.
ImVec2 edge_point(const Rect& r, float angle) {
    float dx = std::cos(angle), dy = std::sin(angle);
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    // The ray stops at whichever side it meets first. For a 200 x 100 rect at angle 0 that is t =
    // 100, the middle of the right side. A direction component near zero gets a huge distance
    // instead of a division by almost nothing.
    float t = std::fmin(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                        std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    return ImVec2(r.x + hw + dx * t, r.y + hh + dy * t);
}

void add_radial(ImDrawList& list, const Rect& r, const Texturing& tex, float fill, int origin,
                bool clockwise, ImU32 col) {
    if (fill <= 0 || r.width <= 0 || r.height <= 0) return;
    // Start directions in y-down screen space: bottom, right, top, left.
    static const float kStart[] = {engine::kPi * 0.5f, 0.0f, -engine::kPi * 0.5f, engine::kPi};
    // Wraps any origin into 0..3, negative ones too: -1 becomes 3, the left.
    float start = kStart[((origin % 4) + 4) % 4];
    float sweep = fill * 2.0f * engine::kPi * (clockwise ? 1.0f : -1.0f);
    // Between two neighbouring angles of this list the rim is one straight piece, so one
    // triangle each draws the filled part exactly: the ends and every corner in between.
    std::vector<float> angles{0.0f, std::fabs(sweep)};
    // On a square filled to 0.25 clockwise from the bottom, the sweep is a quarter turn from pi/2.
    // Only the bottom-left corner, at 3 pi/4, lies inside it, pi/4 along, so the angles are 0,
    // pi/4 and pi/2 and two triangles result.
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    for (float corner : {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)}) {
        // How far the sweep has gone when it reaches this corner.
        float along = clockwise ? corner - start : start - corner;
        // Brings the distance into one full turn, since the subtraction can come out negative for
        // corners behind the start.
        along = engine::repeat(along, 2.0f * engine::kPi);
        if (along > 0.0f && along < std::fabs(sweep)) angles.push_back(along);
    }
    // The corners are appended in a fixed order after the two ends, but the triangles need
    // neighbouring angles.
    std::sort(angles.begin(), angles.end());
    auto at = [&](float along) { return edge_point(r, start + (clockwise ? along : -along)); };
    // The texture has to be set before space is reserved, so the triangles land in a draw command
    // that uses it.
    if (tex.id) list.PushTextureID(tex.id);
    ImVec2 white = ImGui::GetFontTexUvWhitePixel();
    auto uv = [&](ImVec2 p) {
        // Untextured triangles still sample the list's current texture; the font atlas's white
        // pixel leaves the colour unchanged.
        if (!tex.id) return white;
        float u = (p.x - r.x) / r.width, v = (p.y - r.y) / r.height;
        return ImVec2(tex.uv_min.x + (tex.uv_max.x - tex.uv_min.x) * u,
                      tex.uv_min.y + (tex.uv_max.y - tex.uv_min.y) * v);
    };
    ImVec2 centre(r.x + hw, r.y + hh);
    int triangles = static_cast<int>(angles.size()) - 1;
    // The reservation must match what the loop writes exactly: three vertices and three indices
    // per triangle.
    list.PrimReserve(triangles * 3, triangles * 3);
    for (int i = 0; i < triangles; ++i) {
        ImVec2 a = at(angles[static_cast<size_t>(i)]);
        ImVec2 b = at(angles[static_cast<size_t>(i) + 1]);
        // Read before the vertices are written, because each PrimWriteVtx moves the current index
        // on.
        auto base = static_cast<ImDrawIdx>(list._VtxCurrentIdx);
        list.PrimWriteVtx(centre, uv(centre), col);
        list.PrimWriteVtx(a, uv(a), col);
        list.PrimWriteVtx(b, uv(b), col);
        list.PrimWriteIdx(base);
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 1));
        list.PrimWriteIdx(static_cast<ImDrawIdx>(base + 2));
    }
    if (tex.id) list.PopTextureID();
}

void paint_image(ImDrawList& list, Image& image, Rect r, Color look, float alpha, bool textures) {
    Texturing tex;
    const render::Sprite& sprite = image.current_sprite();
    if (textures && !sprite.empty()) {
        tex.id = reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(sprite.texture()->gl_id()));
        tex.uv_min = sprite.uv_min();
        tex.uv_max = sprite.uv_max();
    }
    // Shrinks the rect to the sprite's shape and centres it, even when textures are off. A square
    // sprite in a 200 x 100 rect gets a width of 100 and moves right by 50.
    if (image.preserve_aspect && !sprite.empty() && sprite.size().x > 0 && sprite.size().y > 0) {
        float aspect = sprite.size().x / sprite.size().y;
        if (r.width / r.height > aspect) {
            float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    ImU32 col = to_im_color(look, alpha);
    float f = image.effective_fill();
    // A full fill takes the plain path whatever the fill method.
    if (image.image_type == ImageType::Simple || f >= 1.0f) {
        add_rect(list, r, tex, tex.uv_min, tex.uv_max, col);
        return;
    }
    Vec2 uv0 = tex.uv_min, uv1 = tex.uv_max;
    switch (image.fill_method) {
    case FillMethod::Horizontal: {
        float w = r.width * f;
        if (image.fill_origin == 1) {
            // Cuts the texture by the same share as the rect, so the picture is revealed rather
            // than squeezed. With f at 0.25 and coordinates 0..1, the right quarter shows 0.75..1.
            uv0.x = engine::lerp(uv0.x, uv1.x, 1.0f - f);
            add_rect(list, {r.x_max() - w, r.y, w, r.height}, tex, uv0, uv1, col);
        } else {
            uv1.x = engine::lerp(uv0.x, uv1.x, f);
            add_rect(list, {r.x, r.y, w, r.height}, tex, uv0, uv1, col);
        }
        break;
    }
    case FillMethod::Vertical: {
        float h = r.height * f;
        if (image.fill_origin == 1) { // from the top down
            uv1.y = engine::lerp(uv0.y, uv1.y, f);
            add_rect(list, {r.x, r.y, r.width, h}, tex, uv0, uv1, col);
        } else {
            // uv_min belongs to the top edge, so filling from the bottom moves the upper
            // coordinate down.
            uv0.y = engine::lerp(uv0.y, uv1.y, 1.0f - f);
            add_rect(list, {r.x, r.y_max() - h, r.width, h}, tex, uv0, uv1, col);
        }
        break;
    }
    case FillMethod::Radial360:
        add_radial(list, r, tex, f, image.fill_origin, image.fill_clockwise, col);
        break;
    }
}

void paint_slider(ImDrawList& list, const Slider& s, const Rect& r, float scale, float alpha) {
    float t = s.normalized_value();
    // Capped so that the handle never gets wider than the slider.
    float hw = std::fmin(s.handle_width * scale, r.width);
    float track_h = r.height * 0.5f;
    Rect track{r.x, r.y + (r.height - track_h) * 0.5f, r.width, track_h};
    // The handle's centre travels only the width less one handle, which keeps it inside the rect.
    // At width 200 with a handle of 20 it runs from 10 to 190, and t = 0.5 gives 100.
    float handle_x = r.x + hw * 0.5f + t * (r.width - hw);
    Color fill = s.interactable ? s.fill_color : tint(s.fill_color, s.disabled_color);
    Color handle = s.interactable ? s.handle_color : tint(s.handle_color, s.disabled_color);
    Texturing none;
    add_rect(list, track, none, {}, {}, to_im_color(s.background_color, alpha));
    // Ends at the handle's centre; the handle is drawn last and covers that edge.
    add_rect(list, {track.x, track.y, handle_x - track.x, track.height}, none, {}, {},
             to_im_color(fill, alpha));
    add_rect(list, {handle_x - hw * 0.5f, r.y, hw, r.height}, none, {}, {}, to_im_color(handle, alpha));
}

} // namespace

// The order of the checks decides: disabled beats everything, including when a canvas group above
// turns it off, and focus beats the pointer, so a focused button stays highlighted while held.
// Pressed needs the same button to be both hovered and held.
Button::State button_state(const Button& b, const Element& e, const PaintContext& context) {
    if (!b.interactable || !e.interactable) return Button::State::Disabled;
    if (context.focused == &b) return Button::State::Highlighted;
    if (context.hovered == &b) return context.held == &b ? Button::State::Pressed : Button::State::Highlighted;
    return Button::State::Normal;
}

// Each part goes through live(), so a disabled image counts as absent and its button draws its own
// rectangle. The button's look tints the image but not the text, which fades only with the
// element's alpha.
void paint(ImDrawList& list, const Element& e, const PaintContext& context) {
    Button* button = live(e.button);
    Color button_look = Color::white();
    if (button) button_look = button->color_for(button_state(*button, e, context));

    Image* image = live(e.image);
    if (image)
        paint_image(list, *image, e.rect, tint(image->color, button_look), e.alpha, context.textures);
    else if (button)
        add_rect(list, e.rect, Texturing{}, {}, {}, to_im_color(button_look, e.alpha));

    if (Slider* slider = live(e.slider)) paint_slider(list, *slider, e.rect, e.scale, e.alpha);

    if (Text* text = live(e.text); text && !text->text.empty()) {
        TextLook look;
        // font_size is in canvas units, and the scale turns it into pixels.
        const float base = text->font_size * e.scale;
        look.pixel_size = scaled_text_size(base);
        look.bold = text->bold;
        look.wrap = text->wrap;
        look.alignment = text->alignment;
        look.color = to_im_color(text->color, e.alpha);
        if (look.pixel_size <= 0) return;
        // The layout comes from the cache kept with the Text, which is given all that shapes it:
        // string, sizes, weight, wrapping and the rect's extent. Colour and alignment go only to
        // draw_text().
        const TextLayout& layout = text->layout_cache().get_fitted(text->text, base, look.pixel_size, look.bold,
                                                                   look.wrap, e.rect.width, e.rect.height,
                                                                   look.pixel_size);
        draw_text(list, e.rect, layout, look);
    }
}

} // namespace ui
