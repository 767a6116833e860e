/*
 * Bakes the renderers below its object into combined meshes, once. Each accepted part is
 * transformed into this object's space and appended to a builder chosen by grid cell, shader and
 * render queue; each builder then becomes a "Merged" child. Only after that are the source objects
 * destroyed, or their renderers disabled where something else still needs the object. The set of
 * merged renderers links the two halves: it decides what may be removed.
 */
#include "world/StaticMeshMerge.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

using engine::Color;
using engine::Mat4;
using engine::SceneObject;
using engine::Vec3;

namespace {

struct Builder {
    std::vector<Vec3> vertices, normals;
    std::vector<Color> colors;
    std::vector<int> triangles;
};

Color mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Cell x, cell z, shader, render queue.
using Key = std::tuple<int, int, int, int>;

// Chosen by mesh name, not by geometry; a null result means the part keeps its own mesh. The
// static meshes are built on the first call and shared by later ones.
std::shared_ptr<render::Mesh> low_detail_of(const std::string& name) {
    static const std::shared_ptr<render::Mesh> sphere = render::Mesh::sphere(7, 4);
    static const std::shared_ptr<render::Mesh> cylinder = render::Mesh::cylinder(6);
    static const std::shared_ptr<render::Mesh> capsule = render::Mesh::capsule(6, 1);
    if (name == "sphere") return sphere;
    if (name == "cylinder") return cylinder;
    if (name == "capsule") return capsule;
    return nullptr;
}

// The merged mesh carries colour per vertex and has one plain material, so a part with a texture
// or a second material could not be reproduced and is left drawing as it was.
bool mergeable(render::MeshRenderer& r) {
    if (!r.active_and_enabled()) return false;
    const auto& materials = r.materials();
    if (materials.size() > 1) return false;
    if (!r.mesh() || r.mesh()->triangles().empty()) return false;
    const auto& m = r.material();
    return m && !m->texture;
}

// True when `o` holds nothing but merged renderers, and so do all its children: such a
// subtree can go. The topmost of them are collected (`root` itself never is).
bool fully_merged(SceneObject& o, const std::unordered_set<const engine::Component*>& merged,
                  std::vector<SceneObject*>& doomed, const SceneObject& root) {
    // Children are visited even after `all` turns false, because a removable subtree may hang
    // below an object that must stay. For a piece with a collider and a "Parts" child of merged
    // renderers, the piece stays and "Parts" is collected.
    bool all = true;
    for (const auto& c : o.components())
        if (!merged.count(c.get())) all = false;
    std::vector<SceneObject*> children_doomed;
    for (engine::Transform* child : o.transform().children()) {
        if (fully_merged(child->object(), merged, children_doomed, root)) children_doomed.push_back(&child->object());
        else all = false;
    }
    // The children's list is dropped here: the caller collects this object instead, and destroying
    // it takes them along.
    if (all && &o != &root) return true;
    doomed.insert(doomed.end(), children_doomed.begin(), children_doomed.end());
    return false;
}

} // namespace

void StaticMeshMerge::on_first_frame() {
    // merge() sets the flag itself, so a call made before the first frame is not repeated here.
    if (!merged_) merge();
}

void StaticMeshMerge::merge() {
    merged_ = true;
    // Vertices are stored relative to this object because the "Merged" holders are created as its
    // children.
    const Mat4 to_root = transform().local_to_world().inverse();
    std::map<Key, Builder> cells;
    std::unordered_set<const engine::Component*> merged;
    std::vector<render::MeshRenderer*> merged_list;
    parts_merged = 0;
    for (render::MeshRenderer* r : object().get_components_in_children<render::MeshRenderer>()) {
        if (!mergeable(*r)) continue;
        std::shared_ptr<render::Mesh> mesh = r->mesh();
        if (low_detail)
            if (auto low = low_detail_of(r->mesh_name)) mesh = low;
        const Mat4 m = to_root * r->transform().local_to_world();
        const Mat4 normal_m = m.inverse(); // used transposed
        const render::Material& mat = *r->material();
        const Color tint = mul(mat.color(), mat.get_color("_TintColor"));
        // The whole part goes to the cell holding its centre and is never split, so a merged mesh
        // may reach past its cell's border.
        const Vec3 centre = m.multiply_point(mesh->bounds().center);
        // Sizes of 1 or less are raised to 1, which also keeps the divisions below from dividing
        // by zero.
        const float size = cell_size > 1.0f ? cell_size : 1.0f;
        // floor, not a bare cast, keeps cells equal around the origin: with size 80, x = -5 gives
        // -1, while truncation would give 0 and join it to the cell of x = 5.
        const Key key{static_cast<int>(std::floor(centre.x / size)), static_cast<int>(std::floor(centre.z / size)),
                      static_cast<int>(mat.shader()), mat.render_queue()};
        Builder& b = cells[key];
        const int first = static_cast<int>(b.vertices.size());
        const auto& vs = mesh->vertices();
        const auto& ns = mesh->normals();
        const auto& cs = mesh->colors();
        for (std::size_t i = 0; i < vs.size(); ++i) {
            b.vertices.push_back(m.multiply_point(vs[i]));
            Vec3 n = i < ns.size() ? ns[i] : Vec3::up();
            // Multiplies by the transposed inverse, so normals stay perpendicular to the surface
            // under uneven scale; normalizing afterwards removes the length the scale adds.
            n = Vec3{normal_m.at(0, 0) * n.x + normal_m.at(1, 0) * n.y + normal_m.at(2, 0) * n.z,
                     normal_m.at(0, 1) * n.x + normal_m.at(1, 1) * n.y + normal_m.at(2, 1) * n.z,
                     normal_m.at(0, 2) * n.x + normal_m.at(1, 2) * n.y + normal_m.at(2, 2) * n.z}
                    .normalized();
            b.normals.push_back(n);
            b.colors.push_back(i < cs.size() ? mul(cs[i], tint) : tint);
        }
        const int count = static_cast<int>(vs.size());
        for (int t : mesh->triangles())
            if (t >= 0 && t < count) b.triangles.push_back(first + t);
        merged.insert(r);
        merged_list.push_back(r);
        ++parts_merged;
    }
    meshes_made = 0;
    triangles_made = 0;
    for (auto& [key, b] : cells) {
        const auto shader = static_cast<render::ShaderKind>(std::get<2>(key));
        auto mesh = std::make_shared<render::Mesh>();
        // Counted before the indices are moved into the mesh, which leaves the builder without
        // them.
        triangles_made += static_cast<int>(b.triangles.size() / 3);
        mesh->set_vertices(std::move(b.vertices));
        mesh->set_normals(std::move(b.normals));
        mesh->set_colors(std::move(b.colors));
        mesh->set_triangles(std::move(b.triangles));
        mesh->recalculate_bounds();
        SceneObject& holder = object().scene().create_object("Merged", &transform());
        holder.set_layer(object().layer());
        auto* r = holder.add_component<render::MeshRenderer>();
        r->batchable = false;
        r->set_mesh(std::move(mesh));
        auto material = render::Material::make(shader, Color::white());
        material->set_render_queue(std::get<3>(key));
        r->set_material(std::move(material));
        ++meshes_made;
    }
    std::vector<SceneObject*> doomed;
    fully_merged(object(), merged, doomed, object());
    // The loop below still reads these objects through their renderers, so it relies on destroy()
    // only marking them for now.
    for (SceneObject* o : doomed) o->destroy();
    // Renderers that stay (their objects hold something else too) stop drawing.
    for (render::MeshRenderer* r : merged_list)
        if (!r->object().destroy_pending()) r->set_enabled(false);
    char line[160];
    std::snprintf(line, sizeof line, "world: %d parts merged into %d meshes (%d triangles)", parts_merged, meshes_made,
                  triangles_made);
    engine::log_info(line);
}

IRONCONVOY_COMPONENT(StaticMeshMerge) {
    type.field("cell_size", &StaticMeshMerge::cell_size)
        .field("low_detail", &StaticMeshMerge::low_detail)
        .method("merge", &StaticMeshMerge::merge);
}
