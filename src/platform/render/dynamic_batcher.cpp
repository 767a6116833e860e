/*
 * Bakes the meshes added in a frame into one world-space buffer per material and layer, and keeps
 * that buffer while the entries match the previous frame's. The order is begin_frame, add for each
 * mesh, then finish, which fills the list batches() returns. Entries are compared in sequence, so
 * the same meshes added in another order also cause a rebuild. Meshes are held by plain pointer
 * and read in finish, so they must live until then.
 */
#include "platform/render/dynamic_batcher.h"
#include "platform/render/gl.h"

#include <algorithm>
#include <cstring>

namespace render {

using engine::Mat4;
using engine::Vec3;

// Compares the matrix bit by bit: 0.0 and -0.0 count as different, which costs a rebuild but
// cannot miss a change.
bool DynamicBatcher::Entry::operator==(const Entry& o) const {
    return mesh == o.mesh && version == o.version && std::memcmp(world.m, o.world.m, sizeof world.m) == 0;
}

DynamicBatcher::~DynamicBatcher() = default;

void DynamicBatcher::begin_frame() {
    rebuilds_ = 0;
    for (auto& [key, batch] : batches_) {
        // Swapping instead of copying lets both lists keep their storage; the clear then empties
        // the older one.
        batch->previous.swap(batch->entries);
        batch->entries.clear();
        batch->meshes.clear();
        batch->used = false;
    }
}

void DynamicBatcher::add(const std::shared_ptr<Material>& material, int layer, const Mesh& mesh,
                         const Mat4& world) {
    auto& slot = batches_[{material.get(), layer}];
    if (!slot) {
        slot = std::make_unique<Batch>();
        slot->material = material;
        slot->layer = layer;
    }
    slot->used = true;
    slot->entries.push_back({&mesh, mesh.version(), world});
    slot->meshes.push_back(&mesh);
}

void DynamicBatcher::finish() {
    live_.clear();
    for (auto it = batches_.begin(); it != batches_.end();) {
        Batch& b = *it->second;
        if (!b.used) {
            it = batches_.erase(it);
            continue;
        }
        // A new batch, or one whose GL context was replaced, has no valid buffers and is rebuilt
        // even if its entries are equal.
        if (!b.gpu.valid() || b.entries != b.previous) rebuild(b);
        // The map owns each batch through a unique_ptr, so this pointer holds until a later finish
        // erases the batch.
        live_.push_back(&b);
        ++it;
    }
}

void DynamicBatcher::rebuild(Batch& b) {
    ++rebuilds_;
    vertices_.clear();
    indices_.clear();
    // Starts inside out, so the first vertex sets both corners.
    Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
    for (std::size_t e = 0; e < b.entries.size(); ++e) {
        const Mesh& mesh = *b.meshes[e];
        const Mat4& world = b.entries[e].world;
        Mat4 normal_matrix = world.inverse(); // used transposed below
        const auto& v = mesh.vertices();
        const auto& n = mesh.normals();
        const auto& uv = mesh.uvs();
        const auto& col = mesh.colors();
        // Mesh indices count from 0, so they are shifted past the vertices already merged: after a
        // 4-vertex mesh, index 2 becomes 6.
        const auto base = static_cast<unsigned>(vertices_.size());
        for (std::size_t i = 0; i < v.size(); ++i) {
            Vec3 p = world.multiply_point(v[i]);
            Vec3 ln = i < n.size() ? n[i] : Vec3::up();
            // Multiplies by the transposed inverse, which keeps normals perpendicular under uneven
            // scale. With x scaled by 2, normal (1, 1, 0) becomes (0.5, 1, 0), still at right
            // angles to the edge (1, -1, 0), now (2, -1, 0).
            Vec3 wn{normal_matrix.at(0, 0) * ln.x + normal_matrix.at(1, 0) * ln.y + normal_matrix.at(2, 0) * ln.z,
                    normal_matrix.at(0, 1) * ln.x + normal_matrix.at(1, 1) * ln.y + normal_matrix.at(2, 1) * ln.z,
                    normal_matrix.at(0, 2) * ln.x + normal_matrix.at(1, 2) * ln.y + normal_matrix.at(2, 2) * ln.z};
            wn = wn.normalized();
            engine::Vec2 t = i < uv.size() ? uv[i] : engine::Vec2{};
            engine::Color c = i < col.size() ? col[i] : engine::Color::white();
            vertices_.push_back({{p.x, p.y, p.z}, {wn.x, wn.y, wn.z}, {t.x, t.y}, {c.r, c.g, c.b, c.a}});
            for (int k = 0; k < 3; ++k) {
                lo[k] = std::min(lo[k], p[k]);
                hi[k] = std::max(hi[k], p[k]);
            }
        }
        const auto& tri = mesh.triangles();
        const int count = mesh.vertex_count();
        for (std::size_t i = 0; i + 2 < tri.size(); i += 3) {
            int a = tri[i], bb = tri[i + 1], c = tri[i + 2];
            // Drops a triangle with a bad index, which after the shift could point into another
            // mesh's vertices.
            if (a < 0 || bb < 0 || c < 0 || a >= count || bb >= count || c >= count) continue;
            indices_.insert(indices_.end(), {base + unsigned(a), base + unsigned(bb), base + unsigned(c)});
        }
    }
    b.center = vertices_.empty() ? Vec3{} : (lo + hi) * 0.5f;
    // Half the box's diagonal, so the sphere holds every corner: a 2 x 2 x 2 box gives about 1.73.
    b.radius = vertices_.empty() ? 0.0f : ((hi - lo) * 0.5f).length();
    if (!b.gpu.valid()) b.gpu.create();
    glBindVertexArray(b.gpu.vao.id);
    glBindBuffer(GL_ARRAY_BUFFER, b.gpu.vbo.id);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)),
                 vertices_.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(unsigned)),
                 indices_.data(), GL_DYNAMIC_DRAW);
    b.index_count = static_cast<int>(indices_.size());
}

} // namespace render
