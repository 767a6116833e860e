/*
 * Builds models out of child objects that carry one mesh each, and recolours them afterwards. The
 * functions that add a visible part end in make_part, which gets its object from add_group, scales
 * it and gives it a material from a shared cache. A component that may rebuild itself starts with
 * fresh_holder and hangs its parts under the result. The colour stored in the renderer links
 * building to recolouring: recolor_shades picks the parts to change by comparing that colour with
 * the old one.
 */
#include "models/ModelParts.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <memory>
#include <tuple>

#include "platform/engine/engine.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"

namespace model_parts {

using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {

// One material per colour and shader, shared by every part: parts never change their
// material, and sharing lets the renderer batch them.
std::shared_ptr<render::Material> shared_material(Color c, render::ShaderKind shader) {
    using Key = std::tuple<int, float, float, float, float>;
    // The cache lasts as long as the program and never drops an entry. Keys compare floats
    // exactly, so two colours share a material only when their channels and alpha are bit-for-bit
    // equal in value.
    static std::map<Key, std::shared_ptr<render::Material>> cache;
    Key key{static_cast<int>(shader), c.r, c.g, c.b, c.a};
    auto it = cache.find(key);
    if (it != cache.end()) return it->second;
    auto m = render::Material::make(shader, c);
    cache.emplace(key, m);
    return m;
}

// Built-in meshes are one unit across; cylinders and capsules are two units long.
Vec3 mesh_scale(const char* mesh, Vec3 size) {
    // A cylinder asked to be 1.2 m long gets a Y scale of 0.6, since 0.6 times its two units is
    // 1.2.
    if (std::strcmp(mesh, "cylinder") == 0 || std::strcmp(mesh, "capsule") == 0)
        return {size.x, size.y * 0.5f, size.z};
    return size;
}

SceneObject& make_part(SceneObject& parent, std::string name, const char* mesh, Vec3 position, Vec3 size,
                       Color color, Vec3 euler_degrees, render::ShaderKind shader) {
    SceneObject& o = add_group(parent, std::move(name), position, euler_degrees);
    o.transform().set_local_scale(mesh_scale(mesh, size));
    auto* r = o.add_component<render::MeshRenderer>();
    r->mesh_name = mesh;
    r->shader = shader;
    r->color = color;
    // Colour and shader are kept on the renderer as well as in the material, because
    // set_part_color and recolor_shades read them back to look up the next material.
    r->set_material(shared_material(color, shader));
    return o;
}

} // namespace

SceneObject& add_group(SceneObject& parent, std::string name, Vec3 position, Vec3 euler_degrees) {
    SceneObject& o = parent.scene().create_object(std::move(name), &parent.transform());
    // The layer is copied from the parent at creation, so it passes down step by step as groups
    // and parts are nested.
    o.set_layer(parent.layer());
    o.transform().set_local_position(position);
    o.transform().set_local_euler_angles(euler_degrees);
    return o;
}

SceneObject& add_part(SceneObject& parent, std::string name, const char* mesh, Vec3 position, Vec3 size,
                      Color color, Vec3 euler_degrees) {
    return make_part(parent, std::move(name), mesh, position, size, color, euler_degrees, render::ShaderKind::Lit);
}

SceneObject& add_glow(SceneObject& parent, std::string name, const char* mesh, Vec3 position, Vec3 size,
                      Color color, Vec3 euler_degrees) {
    return make_part(parent, std::move(name), mesh, position, size, color, euler_degrees,
                     render::ShaderKind::Unlit);
}

SceneObject& add_glass(SceneObject& parent, std::string name, Vec3 position, Vec3 size, Color color,
                       Vec3 euler_degrees) {
    return make_part(parent, std::move(name), "box", position, size, color, euler_degrees,
                     render::ShaderKind::Transparent);
}

SceneObject& add_rod(SceneObject& parent, std::string name, Vec3 position, float diameter, float length,
                     Color color, bool along_x) {
    // A quarter turn about Z lays the cylinder's own Y axis along X; the length therefore stays in
    // the Y slot of the size either way.
    return add_part(parent, std::move(name), "cylinder", position, {diameter, length, diameter}, color,
                    along_x ? Vec3{0, 0, 90} : Vec3{});
}

SceneObject& add_rod_z(SceneObject& parent, std::string name, Vec3 position, float diameter, float length,
                       Color color) {
    return add_part(parent, std::move(name), "cylinder", position, {diameter, length, diameter}, color,
                    {90, 0, 0});
}

SceneObject& fresh_holder(SceneObject& owner, const std::string& name) {
    // Renaming and switching off come before destroy, so an old holder that lingers until the
    // engine removes it is neither found by name nor active beside the new one.
    if (engine::Transform* old = owner.transform().find(name)) {
        SceneObject& o = old->object();
        o.set_name(name + " (old)"); // the new holder answers to the name from now on
        o.set_active(false);
        owner.scene().engine().destroy(o);
    }
    return add_group(owner, name, {});
}

namespace {
// One flag for the whole program, read at each call of side_color and side_armband. Changing it
// does not touch parts already built; those need recolor_shades or a rebuild.
bool g_colour_blind = false;
}

void set_colour_blind_palette(bool on) { g_colour_blind = on; }
bool colour_blind_palette() { return g_colour_blind; }

Side side_of_faction(int faction) {
    // Faction 0 and negative numbers also land on the third side.
    return faction == 1 ? Side::Player : (faction == 2 ? Side::Enemy : Side::Third);
}

// The usual colours are the soldier templates' own, so a soldier looks as its scene file
// says until the player picks the other palette.
engine::Color side_color(Side side) {
    switch (side) {
    case Side::Player: return g_colour_blind ? rgb(0x2C6FB7) : palette::kOlive;
    case Side::Enemy: return g_colour_blind ? rgb(0xE07B1F) : rgb(0xB8A67A);
    case Side::Third: return g_colour_blind ? rgb(0xE6E6E6) : rgb(0x3A4452);
    }
    return palette::kOlive;
}

engine::Color side_armband(Side side) {
    switch (side) {
    case Side::Player: return g_colour_blind ? rgb(0xF2F2F2) : rgb(0x2F6FD0);
    case Side::Enemy: return g_colour_blind ? rgb(0x1A1A1A) : rgb(0xC02020);
    case Side::Third: return g_colour_blind ? rgb(0x1A1A1A) : rgb(0xF08A20);
    }
    return rgb(0x2F6FD0);
}

namespace {

// The factor f with c == shade(from, f), if there is one (0 < f <= 1, alpha equal).
bool shade_factor(Color c, Color from, float& f) {
    // Dividing by the largest channel avoids a zero divisor and loses the least precision. For
    // kOlive (75, 86, 40) that is green: a vest at 0.72 has green 0.72 * 86 / 255, which gives
    // back f = 0.72. Black has no usable channel and matches nothing.
    const float top = std::max({from.r, from.g, from.b});
    if (top <= 0.0f || c.a != from.a) return false;
    f = (from.r == top ? c.r : (from.g == top ? c.g : c.b)) / top;
    if (f <= 0.0f || f > 1.0001f) return false;
    constexpr float kEps = 1e-4f;
    // The other channels must agree with the same factor. The tolerance absorbs float rounding but
    // is far below one 8-bit colour step, about 0.0039.
    return std::fabs(c.r - from.r * f) < kEps && std::fabs(c.g - from.g * f) < kEps &&
           std::fabs(c.b - from.b * f) < kEps;
}

} // namespace

void set_part_color(SceneObject& part, Color color) {
    if (auto* r = part.get_component<render::MeshRenderer>()) {
        r->color = color;
        r->set_material(shared_material(color, r->shader));
    }
}

void recolor_shades(SceneObject& root, Color from, Color to, const SceneObject* except) {
    if (from == to) return;
    auto under_except = [&](const SceneObject& o) {
        // Walks from the part up to the top of the hierarchy, so `except` itself counts as well as
        // what hangs below it. A null `except` ends the loop at once.
        for (const engine::Transform* t = &o.transform(); t && except; t = t->parent())
            if (&t->object() == except) return true;
        return false;
    };
    for (render::MeshRenderer* r : root.get_components_in_children<render::MeshRenderer>(true)) {
        float f = 1.0f;
        if (!shade_factor(r->color, from, f) || under_except(r->object())) continue;
        // The new colour replaces the one that was matched, so the next recolouring must pass this
        // `to` as its `from`.
        r->color = f == 1.0f ? to : shade(to, f);
        r->set_material(shared_material(r->color, r->shader));
    }
}

} // namespace model_parts
