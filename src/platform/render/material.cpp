/*
 * Stores a material's shader, render queue and named colours. The queue follows the shader until
 * set_render_queue overrides it, and transparent() reads the queue, not the shader.
 */
#include "platform/render/material.h"

namespace render {

namespace {
int default_queue(ShaderKind shader) {
    return shader == ShaderKind::Transparent ? render_queue::kTransparent : render_queue::kOpaque;
}
} // namespace

Material::Material(ShaderKind shader) : shader_(shader), render_queue_(default_queue(shader)) {
    colors_.emplace("_Color", engine::Color::white());
    colors_.emplace("_TintColor", engine::Color::white());
}

std::shared_ptr<Material> Material::make(ShaderKind shader, engine::Color color) {
    auto m = std::make_shared<Material>(shader);
    m->set_color("_Color", color);
    return m;
}

// Overwrites a queue set by hand: 2600 followed by set_shader(ShaderKind::Lit) ends at 2000, so
// set a custom queue afterwards.
void Material::set_shader(ShaderKind shader) {
    shader_ = shader;
    render_queue_ = default_queue(shader);
}

// The map's std::less<> lets find take the string_view directly; a std::string is built only for a
// new name.
void Material::set_color(std::string_view property, engine::Color color) {
    auto it = colors_.find(property);
    if (it != colors_.end()) it->second = color;
    else colors_.emplace(std::string(property), color);
}

engine::Color Material::get_color(std::string_view property) const {
    auto it = colors_.find(property);
    return it != colors_.end() ? it->second : engine::Color::white();
}

bool Material::has_color(std::string_view property) const { return colors_.find(property) != colors_.end(); }

} // namespace render
