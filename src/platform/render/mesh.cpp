/*
 * Keeps a mesh's data in CPU arrays and uploads it when a draw finds the GPU copy out of date.
 * Each change to that data ends in changed(), which takes a new version; bind_for_draw compares it
 * with the uploaded one, so several edits before a draw cost one upload. Normals, uvs and colours
 * may be shorter than the vertices: the upload fills the gaps with up, zero and white.
 */
#include "platform/render/mesh.h"
#include "platform/render/gl.h"

#include <algorithm>
#include <atomic>
#include <cstddef>

namespace render {

using engine::Vec3;

namespace {
// One counter for every mesh: a (mesh address, version) pair never repeats, even when a
// freed mesh's memory is reused by a new one (batches rely on that).
std::atomic<std::uint64_t> g_versions{1};
} // namespace

// The counter starts at 1, which leaves 0 free to mean "nothing uploaded" in bind_for_draw.
Mesh::Mesh() : version_(g_versions.fetch_add(1)) {}

void Mesh::changed() { version_ = g_versions.fetch_add(1); }

// Only the bounds follow the new vertices; normals and triangles stay as they were, so
// recalculate_normals must be called again if the shape changed.
void Mesh::set_vertices(std::vector<Vec3> v) {
    vertices_ = std::move(v);
    recalculate_bounds();
    changed();
}
void Mesh::set_normals(std::vector<Vec3> n) {
    normals_ = std::move(n);
    changed();
}
void Mesh::set_uvs(std::vector<engine::Vec2> uv) {
    uvs_ = std::move(uv);
    changed();
}
void Mesh::set_colors(std::vector<engine::Color> c) {
    colors_ = std::move(c);
    changed();
}
void Mesh::set_triangles(std::vector<int> t) {
    triangles_ = std::move(t);
    changed();
}
void Mesh::clear() {
    vertices_.clear();
    normals_.clear();
    uvs_.clear();
    colors_.clear();
    triangles_.clear();
    bounds_ = {};
    changed();
}

// Replaces everything under one new version and reuses the arrays' storage. Old colours are
// dropped, so the mesh draws white. The spans must not point into this mesh's own arrays, which
// are overwritten while being read.
void Mesh::assign(std::span<const Vec3> vertices, std::span<const Vec3> normals,
                  std::span<const engine::Vec2> uvs, std::span<const int> triangles) {
    vertices_.assign(vertices.begin(), vertices.end());
    normals_.assign(normals.begin(), normals.end());
    uvs_.assign(uvs.begin(), uvs.end());
    colors_.clear();
    triangles_.assign(triangles.begin(), triangles.end());
    recalculate_bounds();
    changed();
}

// Adds each triangle's normal to its three corners, then normalizes the sums, so triangles sharing
// a vertex shade smoothly and split vertices keep a hard edge. Set vertices and triangles first.
// Winding decides the side: (0,0,0), (1,0,0), (0,1,0) gives +z, and swapping the last two gives
// -z.
void Mesh::recalculate_normals() {
    std::vector<Vec3> n(vertices_.size());
    const int count = static_cast<int>(vertices_.size());
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        // Unnormalised: larger triangles weigh more.
        Vec3 face = engine::cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
        n[a] += face;
        n[b] += face;
        n[c] += face;
    }
    for (Vec3& v : n) v = v.normalized();
    normals_ = std::move(n);
    changed();
}

void Mesh::recalculate_bounds() {
    if (vertices_.empty()) {
        bounds_ = {};
        return;
    }
    // Starts from a real vertex, since starting from zero would stretch the box of an off-centre
    // mesh to the origin.
    Vec3 lo = vertices_[0], hi = vertices_[0];
    for (const Vec3& v : vertices_)
        for (int k = 0; k < 3; ++k) {
            lo[k] = std::min(lo[k], v[k]);
            hi[k] = std::max(hi[k], v[k]);
        }
    // Stored as centre and half size: x from 1 to 5 gives 3 and 2.
    bounds_ = {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

// Locations 0 to 3 are position, normal, uv and colour, and the vertex shaders must agree. The
// calls record the bound GL_ARRAY_BUFFER into the bound vertex array, so both must be bound
// beforehand.
void describe_gpu_vertex() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(GpuVertex, color)));
}

int Mesh::bind_for_draw() {
    // True on the first draw and again after the GL context is replaced. The new buffers are
    // empty, so the reset to 0 forces an upload even though the mesh did not change.
    if (!gpu_.valid()) {
        gpu_.create();
        uploaded_version_ = 0;
    }
    glBindVertexArray(gpu_.vao.id);
    if (uploaded_version_ != version_) {
        std::vector<GpuVertex> gpu(vertices_.size());
        for (std::size_t i = 0; i < vertices_.size(); ++i) {
            GpuVertex& g = gpu[i];
            const Vec3& p = vertices_[i];
            Vec3 n = i < normals_.size() ? normals_[i] : Vec3::up();
            engine::Vec2 uv = i < uvs_.size() ? uvs_[i] : engine::Vec2{};
            engine::Color c = i < colors_.size() ? colors_[i] : engine::Color::white();
            g = {{p.x, p.y, p.z}, {n.x, n.y, n.z}, {uv.x, uv.y}, {c.r, c.g, c.b, c.a}};
        }
        std::vector<unsigned> indices;
        indices.reserve(triangles_.size());
        const int count = vertex_count();
        for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
            int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
            // An index outside the vertices would make the GPU read past the buffer, so the whole
            // triangle is left out. The loop condition already drops one or two leftover indices
            // at the end.
            if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
            indices.insert(indices.end(), {unsigned(a), unsigned(b), unsigned(c)});
        }
        glBindBuffer(GL_ARRAY_BUFFER, gpu_.vbo.id);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(gpu.size() * sizeof(GpuVertex)),
                     gpu.data(), GL_STATIC_DRAW);
        // The index buffer needs no bind here: that binding belongs to the vertex array bound
        // above.
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)), indices.data(),
                     GL_STATIC_DRAW);
        // Counts the indices kept, not those given: 9 with one bad triangle leave 6. The draw call
        // must use this number.
        index_count_ = static_cast<int>(indices.size());
        uploaded_version_ = version_;
    }
    // The vertex array stays bound for the caller's draw; an empty mesh returns 0.
    return index_count_;
}

} // namespace render
