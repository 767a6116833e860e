#pragma once
// World-space triangles a navigation mesh is baked from. A triangle's front side is the
// one from which its corners run clockwise (our left-handed convention); only front
// sides facing up can be walked on.

#include <cstdint>
#include <vector>

#include "platform/engine/math.h"

namespace nav {

struct NavGeometry {
    std::vector<float> vertices; // x, y, z per vertex
    std::vector<int> triangles;  // three vertex indices per triangle

    int vertex_count() const { return static_cast<int>(vertices.size() / 3); }
    int triangle_count() const { return static_cast<int>(triangles.size() / 3); }
    bool empty() const { return triangles.empty(); }

    int add_vertex(engine::Vec3 v);
    void add_triangle(int a, int b, int c);
    // A box given in the local space of `local_to_world`, as 12 outward-facing triangles.
    void add_box(const engine::Mat4& local_to_world, engine::Vec3 center, engine::Vec3 size);
    // A mesh given in local space; indices are into `local_vertices`. Out-of-range
    // triangles are skipped.
    void add_mesh(const engine::Mat4& local_to_world, const std::vector<engine::Vec3>& local_vertices,
                  const std::vector<int>& local_triangles);
};

} // namespace nav
