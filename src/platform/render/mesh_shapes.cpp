// The meshes built in code. Each shape lists its vertices with outward normals and then
// turns every triangle to face the way its normals point, so the winding rule (clockwise
// from the front) holds without hand-ordering each index.

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "platform/render/mesh.h"

namespace render {

using engine::Vec2;
using engine::Vec3;

namespace {

// Gathers one shape in parallel lists: the shape methods append vertices through add() and index
// them in t, and finish() turns the triangles and moves the lists into a mesh. After finish() the
// builder is spent.
struct Builder {
    std::vector<Vec3> v, n;
    std::vector<Vec2> uv;
    std::vector<int> t;

    int add(Vec3 p, Vec3 normal, Vec2 texcoord) {
        v.push_back(p);
        n.push_back(normal);
        uv.push_back(texcoord);
        return static_cast<int>(v.size()) - 1;
    }
    // A rectangle facing `normal`, half-sizes along `up` and the right of it.
    void quad(Vec3 center, Vec3 normal, Vec3 up, float half_w, float half_h) {
        // `up` must have unit length and stand at right angles to `normal`, or the half-sizes come
        // out wrong. Facing -Z with +Y up, this gives +X, so uv (0, 0) lands at the lower left as
        // seen from the front.
        Vec3 right = engine::cross(normal, up) * half_w;
        Vec3 u = up * half_h;
        int a = add(center - right - u, normal, {0, 0});
        int b = add(center - right + u, normal, {0, 1});
        int c = add(center + right + u, normal, {1, 1});
        int d = add(center + right - u, normal, {1, 0});
        t.insert(t.end(), {a, b, c, a, c, d});
    }
    // Rows of a surface of revolution around Y: `ring(i)` gives (radius, y, normal) of row i.
    template <class Ring>
    void lathe(int rows, int segments, Ring ring) {
        // Indices start from here, so a lathe can follow other parts in the same builder.
        int first = static_cast<int>(v.size());
        for (int i = 0; i <= rows; ++i) {
            auto [radius, y, normal_of] = ring(i);
            for (int j = 0; j <= segments; ++j) {
                // j runs to `segments` inclusive: the last column repeats the first one's
                // positions but has u = 1 instead of 0, so the texture doesn't run backwards
                // across the seam.
                float phi = 2.0f * engine::kPi * static_cast<float>(j) / static_cast<float>(segments);
                float c = std::cos(phi), s = std::sin(phi);
                add({radius * c, y, radius * s}, normal_of(c, s),
                    {static_cast<float>(j) / static_cast<float>(segments),
                     1.0f - static_cast<float>(i) / static_cast<float>(rows)});
            }
        }
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < segments; ++j) {
                // Each row holds segments + 1 vertices. With first 0, 24 segments, i = 1 and j =
                // 2: a is 27, b 28, and below them c is 52 and d 53.
                int a = first + i * (segments + 1) + j, b = a + 1;
                int c = a + segments + 1, d = c + 1;
                t.insert(t.end(), {a, b, d, a, d, c});
            }
    }
    // A flat disc at height y facing up or down.
    void disc(float y, float radius, int segments, bool up) {
        Vec3 normal = up ? Vec3::up() : Vec3::down();
        // The disc has its own vertices, even where a side wall ends at the same rim, because its
        // normals point along Y.
        int center = add({0, y, 0}, normal, {0.5f, 0.5f});
        for (int j = 0; j <= segments; ++j) {
            float phi = 2.0f * engine::kPi * static_cast<float>(j) / static_cast<float>(segments);
            float c = std::cos(phi), s = std::sin(phi);
            add({radius * c, y, radius * s}, normal, {0.5f + 0.5f * c, 0.5f + 0.5f * s});
        }
        // The rim holds segments + 1 points, so the last triangle ends at center + segments + 1,
        // which exists, and no index has to wrap round.
        for (int j = 0; j < segments; ++j) t.insert(t.end(), {center, center + 1 + j, center + 2 + j});
    }

    // Needs n to match v index for index. A triangle without area, as at the top of a sphere where
    // row 0 has radius 0, gives a dot product of 0 and stays as it is.
    std::shared_ptr<Mesh> finish() {
        // Turn each triangle to face where its vertex normals point.
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            // In a quad facing -Z, the edges from a to b (0, 1, 0) and from a to c (1, 1, 0) give
            // (0, 0, -1), which agrees with the normals, so the order is kept.
            Vec3 face = engine::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            if (engine::dot(face, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) < 0.0f)
                std::swap(t[i + 1], t[i + 2]);
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->set_vertices(std::move(v));
        mesh->set_normals(std::move(n));
        mesh->set_uvs(std::move(uv));
        mesh->set_triangles(std::move(t));
        return mesh;
    }
};

// One row of a lathe. Radius and height hold for the whole row, while the normal changes round it
// and so is a function of the angle's cosine and sine. The function outlives the call that made
// it, so the shapes capture its values by copy.
struct RingPoint {
    float radius;
    float y;
    std::function<Vec3(float, float)> normal;
};

} // namespace

// Each face has four vertices of its own, 24 in all, so that the normals stay flat and the edges
// sharp.
std::shared_ptr<Mesh> Mesh::box() {
    Builder b;
    b.quad({0, 0, -0.5f}, Vec3::back(), Vec3::up(), 0.5f, 0.5f);
    b.quad({0, 0, 0.5f}, Vec3::forward(), Vec3::up(), 0.5f, 0.5f);
    b.quad({-0.5f, 0, 0}, Vec3::left(), Vec3::up(), 0.5f, 0.5f);
    b.quad({0.5f, 0, 0}, Vec3::right(), Vec3::up(), 0.5f, 0.5f);
    // Top and bottom need an `up` other than Y: with one parallel to the normal, the cross product
    // in quad() would be zero.
    b.quad({0, 0.5f, 0}, Vec3::up(), Vec3::forward(), 0.5f, 0.5f);
    b.quad({0, -0.5f, 0}, Vec3::down(), Vec3::back(), 0.5f, 0.5f);
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::sphere(int segments, int rings) {
    // Three segments are the fewest that enclose a volume, and two rings the fewest that put a row
    // between the poles.
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    b.lathe(rings, segments, [&](int i) {
        float theta = engine::kPi * static_cast<float>(i) / static_cast<float>(rings);
        float st = std::sin(theta), ct = std::cos(theta);
        return RingPoint{0.5f * st, 0.5f * ct, [st, ct](float c, float s) {
                             return Vec3{st * c, ct, st * s};
                         }};
    });
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::capsule(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Builder b;
    // Two hemispheres (rings rows each) joined by the straight side.
    int rows = rings * 2 + 1;
    // With 8 rings there are 17 steps. Rows 8 and 9 both get k = 8, the equator, at y 0.5 and
    // -0.5; the step between them is the straight side. Row 17 gets k = 16 and ends at y -1.
    b.lathe(rows, segments, [&](int i) {
        bool top = i <= rings;
        int k = top ? i : i - 1; // the row after the top cap starts the bottom one at the equator
        float theta = 0.5f * engine::kPi * static_cast<float>(k) / static_cast<float>(rings);
        float st = std::sin(theta), ct = std::cos(theta);
        float offset = top ? 0.5f : -0.5f;
        return RingPoint{0.5f * st, offset + 0.5f * ct, [st, ct](float c, float s) {
                             return Vec3{st * c, ct, st * s};
                         }};
    });
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::cylinder(int segments) {
    segments = std::max(segments, 3);
    Builder b;
    // One step from y 1 down to -1 makes the wall, with normals that have no Y part; the discs
    // close the ends.
    b.lathe(1, segments, [](int i) {
        return RingPoint{0.5f, i == 0 ? 1.0f : -1.0f,
                         [](float c, float s) { return Vec3{c, 0, s}; }};
    });
    b.disc(1.0f, 0.5f, segments, true);
    b.disc(-1.0f, 0.5f, segments, false);
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::plane(int cells) {
    cells = std::max(cells, 1);
    Builder b;
    // With 10 cells the step is 1, and cell centres run from -4.5 to 4.5.
    float step = 10.0f / static_cast<float>(cells);
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            Vec3 center{-5.0f + step * (static_cast<float>(x) + 0.5f), 0,
                        -5.0f + step * (static_cast<float>(z) + 0.5f)};
            // quad() gives each cell the full 0 to 1 texture range, so its four vertices are found
            // again from here and their uvs replaced: x = -5 becomes 0 and x = 5 becomes 1.
            int first = static_cast<int>(b.v.size());
            b.quad(center, Vec3::up(), Vec3::forward(), step * 0.5f, step * 0.5f);
            // One texture over the whole plane.
            for (int k = first; k < first + 4; ++k)
                b.uv[k] = {(b.v[k].x + 5.0f) / 10.0f, (b.v[k].z + 5.0f) / 10.0f};
        }
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::quad() {
    Builder b;
    b.quad({0, 0, 0}, Vec3::back(), Vec3::up(), 0.5f, 0.5f);
    return b.finish();
}

std::shared_ptr<Mesh> Mesh::builtin(std::string_view name) {
    // std::less<> lets find() take the string_view without building a string. The meshes live as
    // long as the program and are shared, so an edit to one reaches every holder.
    static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> cache;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second;
    std::shared_ptr<Mesh> mesh;
    // "cube" works as well as "box", but is cached under its own name as a separate mesh. Unknown
    // names are not cached.
    if (name == "box" || name == "cube") mesh = box();
    else if (name == "sphere") mesh = sphere();
    else if (name == "capsule") mesh = capsule();
    else if (name == "cylinder") mesh = cylinder();
    else if (name == "plane") mesh = plane();
    else if (name == "quad") mesh = quad();
    else return nullptr;
    cache.emplace(std::string(name), mesh);
    return mesh;
}

} // namespace render
