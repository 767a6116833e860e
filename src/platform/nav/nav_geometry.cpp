/*
 * Collects boxes and meshes into one flat list of world-space triangles for the baker. Each shape
 * appends its transformed vertices first and then its triangles, whose indices are shifted by the
 * vertex count from before the shape was added. Boxes get their winding worked out here, while
 * meshes keep the corner order they come with.
 */
#include "platform/nav/nav_geometry.h"

namespace nav {

using engine::Vec3;

int NavGeometry::add_vertex(Vec3 v) {
    vertices.push_back(v.x);
    vertices.push_back(v.y);
    vertices.push_back(v.z);
    return vertex_count() - 1;
}

void NavGeometry::add_triangle(int a, int b, int c) {
    triangles.push_back(a);
    triangles.push_back(b);
    triangles.push_back(c);
}

void NavGeometry::add_box(const engine::Mat4& local_to_world, Vec3 center, Vec3 size) {
    Vec3 h = size * 0.5f;
    int first = vertex_count();
    Vec3 world[8];
    for (int i = 0; i < 8; ++i) {
        // The bits of i choose the sides: bit 0 is x, bit 1 is y, bit 2 is z. Corner 5 is
        // therefore +x, -y, +z, and kFaces relies on this numbering.
        Vec3 corner{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
        world[i] = local_to_world.multiply_point(center + corner);
        add_vertex(world[i]);
    }
    Vec3 middle = local_to_world.multiply_point(center);
    // Two triangles per face; the winding is fixed up against the centre, so mirrored
    // transforms still give outward faces.
    static constexpr int kFaces[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                         {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    for (const auto& f : kFaces) {
        const int quads[2][3] = {{f[0], f[1], f[2]}, {f[0], f[2], f[3]}};
        for (const auto& t : quads) {
            Vec3 a = world[t[0]], b = world[t[1]], c = world[t[2]];
            // Front (clockwise from outside) means cross(b - a, c - a) points outward.
            Vec3 n = engine::cross(b - a, c - a);
            // For an untransformed unit box, corners 0, 2, 3 give n = (0, 0, -1) and a face centre
            // at z = -0.5, so the dot product is 0.5 and the order stays. Mirroring makes it
            // negative and swaps two corners. The large faces of a flat box give 0 and keep the
            // table's order.
            bool outward = engine::dot(n, (a + b + c) / 3.0f - middle) >= 0.0f;
            if (outward) add_triangle(first + t[0], first + t[1], first + t[2]);
            else add_triangle(first + t[0], first + t[2], first + t[1]);
        }
    }
}

void NavGeometry::add_mesh(const engine::Mat4& local_to_world, const std::vector<Vec3>& local_vertices,
                           const std::vector<int>& local_triangles) {
    int first = vertex_count();
    int count = static_cast<int>(local_vertices.size());
    for (Vec3 v : local_vertices) add_vertex(local_to_world.multiply_point(v));
    // The i + 2 bound ignores one or two leftover indices at the end.
    for (std::size_t i = 0; i + 2 < local_triangles.size(); i += 3) {
        int a = local_triangles[i], b = local_triangles[i + 1], c = local_triangles[i + 2];
        // Checked against this mesh's own count: a larger index would otherwise reach vertices of
        // another shape.
        if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
        add_triangle(first + a, first + b, first + c);
    }
}

} // namespace nav
