#pragma once
// Draws a mesh with one or more materials (each material draws the whole mesh, in order).
// Scene files name the mesh ("box", "sphere", "capsule", "cylinder", "plane", "quad", or an
// OBJ file under the assets such as "models/crate.obj") and
// describe the material with the fields below; code may set both directly instead.
//
// Small meshes (up to kBatchVertexLimit vertices) with a single material are drawn in
// batches: every such renderer sharing that material goes into one vertex buffer.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace render {

class MeshRenderer : public engine::Component {
public:
    static constexpr int kBatchVertexLimit = 300;

    // ---- scene-file description (read when the mesh or material is first asked for) ----
    std::string mesh_name;        // a built-in shape, or an OBJ file under the assets
    ShaderKind shader = ShaderKind::Lit;
    engine::Color color = engine::Color::white();      // "_Color"
    engine::Color tint_color = engine::Color::white(); // "_TintColor"
    std::string texture;          // a generated texture name or an image under the assets
    engine::Vec2 texture_scale{1, 1};
    int render_queue = 0;         // 0: the shader's default
    bool batchable = true;        // false keeps it out of batches (e.g. huge ground meshes)

    // ---- run time ----
    const std::shared_ptr<Mesh>& mesh();
    void set_mesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // The first material (built from the fields above when none was set).
    const std::shared_ptr<Material>& material();
    void set_material(std::shared_ptr<Material> material);
    const std::vector<std::shared_ptr<Material>>& materials();
    void set_materials(std::vector<std::shared_ptr<Material>> materials);

    // Its object's layer (cameras' culling masks test it).
    int layer() const;
    // World-space bounds of the mesh (approximate under rotation: the box of the box).
    Bounds world_bounds();

private:
    std::shared_ptr<Mesh> mesh_;
    bool mesh_resolved_ = false;
    std::vector<std::shared_ptr<Material>> materials_;
};

} // namespace render
