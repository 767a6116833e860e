#pragma once
// How a surface is drawn: the shader, named colour properties, an optional texture and
// where it sorts. Renderers share materials through shared_ptr: changing a shared one
// changes every renderer that uses it (and renderers sharing one can be batched).
//
// The final colour is texture * "_Color" * "_TintColor" * vertex colour, lit or not.

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/math.h"
#include "platform/render/texture.h"

namespace render {

enum class ShaderKind {
    Lit,         // one directional light, ambient and fog
    Unlit,       // colour and texture only (fog still applies)
    Transparent, // unlit and alpha blended, drawn after opaque surfaces
};

namespace render_queue {
inline constexpr int kOpaque = 2000;
inline constexpr int kTransparent = 3000; // and up: blended, sorted back to front
inline constexpr int kFirstTransparent = 2500;
} // namespace render_queue

class Material {
public:
    explicit Material(ShaderKind shader = ShaderKind::Lit);
    static std::shared_ptr<Material> make(ShaderKind shader = ShaderKind::Lit,
                                          engine::Color color = engine::Color::white());

    std::string name;

    ShaderKind shader() const { return shader_; }
    // Also moves the render queue to the shader's default.
    void set_shader(ShaderKind shader);

    // Named colours; "_Color" and "_TintColor" exist from the start (white). Unknown names
    // read as white.
    void set_color(std::string_view property, engine::Color color);
    engine::Color get_color(std::string_view property) const;
    bool has_color(std::string_view property) const;
    // "_Color".
    engine::Color color() const { return get_color("_Color"); }
    void set_color(engine::Color c) { set_color("_Color", c); }

    // nullptr draws as plain white.
    std::shared_ptr<Texture> texture;
    engine::Vec2 texture_scale{1, 1};
    engine::Vec2 texture_offset{0, 0};

    int render_queue() const { return render_queue_; }
    void set_render_queue(int queue) { render_queue_ = queue; }
    // Blended and drawn after opaque surfaces, back to front.
    bool transparent() const { return render_queue_ >= render_queue::kFirstTransparent; }

private:
    ShaderKind shader_;
    int render_queue_;
    std::map<std::string, engine::Color, std::less<>> colors_;
};

} // namespace render
