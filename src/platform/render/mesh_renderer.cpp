/*
 * Turns the plain fields of a renderer into a live mesh and materials the first time they are
 * asked for, then keeps the results. Values set from code take the place of the fields, because
 * the fields are consulted just while nothing is held. World bounds go through the same mesh
 * lookup, so asking for them can trigger the load.
 */
#include "platform/render/mesh_renderer.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

namespace render {

using engine::Vec3;

IRONCONVOY_ENUM(ShaderKind) {
    type.value("Lit", ShaderKind::Lit).value("Unlit", ShaderKind::Unlit).value("Transparent", ShaderKind::Transparent);
}

// The quoted names are separate from the members: "mesh" fills mesh_name.
IRONCONVOY_COMPONENT(MeshRenderer) {
    type.field("mesh", &MeshRenderer::mesh_name)
        .field("shader", &MeshRenderer::shader)
        .field("color", &MeshRenderer::color)
        .field("tint_color", &MeshRenderer::tint_color)
        .field("texture", &MeshRenderer::texture)
        .field("texture_scale", &MeshRenderer::texture_scale)
        .field("render_queue", &MeshRenderer::render_queue)
        .field("batchable", &MeshRenderer::batchable);
}

const std::shared_ptr<Mesh>& MeshRenderer::mesh() {
    if (!mesh_ && !mesh_resolved_ && !mesh_name.empty()) {
        mesh_resolved_ = true; // one warning, not one a frame
        mesh_ = Mesh::named(mesh_name);
        if (!mesh_ && !mesh_name.ends_with(".obj")) // a file that failed has said why already
            engine::log_warning("mesh renderer on \"" + object().name() + "\": unknown mesh \"" +
                                mesh_name + "\"");
    }
    return mesh_;
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    // Once built, the material no longer follows the fields. Setting a null material empties the
    // list, so the next call builds from the fields again.
    if (materials_.empty()) {
        auto m = std::make_shared<Material>(shader);
        m->set_color("_Color", color);
        m->set_color("_TintColor", tint_color);
        m->texture_scale = texture_scale;
        if (render_queue > 0) m->set_render_queue(render_queue);
        if (!texture.empty()) m->texture = Texture::named(texture);
        materials_.push_back(std::move(m));
    }
    return materials_;
}

// materials() fills an empty list before returning, so front() has an entry to refer to.
const std::shared_ptr<Material>& MeshRenderer::material() { return materials().front(); }

void MeshRenderer::set_material(std::shared_ptr<Material> material) {
    materials_.clear();
    if (material) materials_.push_back(std::move(material));
}

void MeshRenderer::set_materials(std::vector<std::shared_ptr<Material>> materials) {
    materials_.clear();
    for (auto& m : materials)
        if (m) materials_.push_back(std::move(m));
}

int MeshRenderer::layer() const { return object().layer(); }

Bounds MeshRenderer::world_bounds() {
    const std::shared_ptr<Mesh>& m = mesh();
    // Without a mesh the bounds shrink to a point at the object's position.
    if (!m) return {transform().position(), {}};
    engine::Mat4 w = transform().local_to_world();
    Bounds local = m->bounds();
    Vec3 center = w.multiply_point(local.center);
    // Absolute values add up each local axis's reach along a world axis. A unit box turned 45
    // degrees about Y gets 0.707 * 0.5 + 0.707 * 0.5, about 0.707, in x and z.
    Vec3 e{};
    for (int r = 0; r < 3; ++r)
        e[r] = std::fabs(w.at(r, 0)) * local.extents.x + std::fabs(w.at(r, 1)) * local.extents.y +
               std::fabs(w.at(r, 2)) * local.extents.z;
    return {center, e};
}

} // namespace render
