#pragma once
// Triangle meshes: built in code (box, sphere, ...) or assembled at run time from vertices,
// triangles, texture coordinates and colours. Shared through shared_ptr by renderers.
//
// Winding: triangles are clockwise seen from their front (our left-handed frame), which is
// also what recalculate_normals() assumes. The GPU copy is made lazily on first draw and
// again after any change.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/vertex_buffers.h"

namespace render {

// Axis-aligned box, as centre and half-size.
struct Bounds {
    engine::Vec3 center{};
    engine::Vec3 extents{};
    engine::Vec3 min() const { return center - extents; }
    engine::Vec3 max() const { return center + extents; }
    engine::Vec3 size() const { return extents * 2.0f; }
};

class Mesh {
public:
    Mesh();
    ~Mesh() = default;
    Mesh(const Mesh&) = delete;
    Mesh& operator=(const Mesh&) = delete;

    // ---- built in code: unit size, centred on the origin ----
    static std::shared_ptr<Mesh> box();                  // 1 x 1 x 1
    static std::shared_ptr<Mesh> sphere(int segments = 24, int rings = 16); // diameter 1
    static std::shared_ptr<Mesh> capsule(int segments = 24, int rings = 8); // height 2, diameter 1, along Y
    static std::shared_ptr<Mesh> cylinder(int segments = 24);              // height 2, diameter 1, along Y
    static std::shared_ptr<Mesh> plane(int cells = 10); // 10 x 10 in XZ, facing up
    static std::shared_ptr<Mesh> quad();                // 1 x 1 in XY, facing -Z (towards a default camera)
    // A shared instance by name ("box", "sphere", "capsule", "cylinder", "plane", "quad");
    // nullptr for other names.
    static std::shared_ptr<Mesh> builtin(std::string_view name);
    // A Wavefront OBJ file (positions, texture coordinates, normals; faces of 3 or more
    // corners). OBJ is right-handed, as modelling tools write it: z is mirrored into our
    // frame and the winding turned with it. nullptr (logged) when unreadable or empty.
    static std::shared_ptr<Mesh> from_obj_file(const std::filesystem::path& path);
    // A built-in shape by name, else (names ending in ".obj") a file under the asset root,
    // loaded once and kept. nullptr when neither (a file that fails is logged once).
    static std::shared_ptr<Mesh> named(std::string_view name);

    // ---- data (any setter marks the mesh changed) ----
    const std::vector<engine::Vec3>& vertices() const { return vertices_; }
    const std::vector<engine::Vec3>& normals() const { return normals_; }
    const std::vector<engine::Vec2>& uvs() const { return uvs_; }
    const std::vector<engine::Color>& colors() const { return colors_; }
    const std::vector<int>& triangles() const { return triangles_; }
    void set_vertices(std::vector<engine::Vec3> v);
    void set_normals(std::vector<engine::Vec3> n);
    void set_uvs(std::vector<engine::Vec2> uv);
    void set_colors(std::vector<engine::Color> c);
    // Three indices per triangle; indices outside the vertex list are dropped when drawn.
    void set_triangles(std::vector<int> t);
    void clear();
    // Overwrites every list at once, keeping their storage: a mesh rewritten while it lives
    // (a recycled skid-mark quad) costs no allocation once its lists have their size.
    void assign(std::span<const engine::Vec3> vertices, std::span<const engine::Vec3> normals,
                std::span<const engine::Vec2> uvs, std::span<const int> triangles);

    // Area-weighted vertex normals from the triangles.
    void recalculate_normals();
    void recalculate_bounds();
    const Bounds& bounds() const { return bounds_; }

    int vertex_count() const { return static_cast<int>(vertices_.size()); }
    // Changes with every edit, unique across all meshes: batches and the GPU copy compare it.
    std::uint64_t version() const { return version_; }

    // ---- GPU (renderer only; needs a current GL context) ----
    // Uploads when missing or stale and binds the vertex array; returns the index count.
    int bind_for_draw();

private:
    void changed();
    std::vector<engine::Vec3> vertices_;
    std::vector<engine::Vec3> normals_;
    std::vector<engine::Vec2> uvs_;
    std::vector<engine::Color> colors_;
    std::vector<int> triangles_;
    Bounds bounds_;
    std::uint64_t version_;
    std::uint64_t uploaded_version_ = 0;
    VertexBuffers gpu_;
    int index_count_ = 0;
};

// One vertex as the shaders read it (also what batches and particles fill).
struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    float color[4];
};

// Sets up the attribute layout of GpuVertex on the bound vertex array and buffer.
void describe_gpu_vertex();

} // namespace render
