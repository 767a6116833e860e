/*
 * Builds a piece of terrain from a grid of corner heights and answers height queries on it. On
 * creation the grid is checked, cut into separately drawn chunks, and turned into one collider for
 * the whole patch, plus a second one for navigation when a walkable mask is given. Drawing,
 * collision and `height_at` split each cell along the same diagonal, and that split must change in
 * all three places together or objects will float or sink.
 */
#include "world/GroundPatch.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "models/ModelParts.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/colliders.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

using engine::Color;
using engine::Vec3;
using model_parts::rgb;
using model_parts::shade;

namespace {

constexpr Color kGrass = rgb(0x5E6A38);
constexpr Color kDirt = rgb(0x7A6A4A);
constexpr Color kPavement = rgb(0x8A8780);
constexpr Color kSand = rgb(0xA8956A);
constexpr Color kField = rgb(0x7C7A3A);
// Not a paint choice: it is blended in by slope alone.
constexpr Color kRock = rgb(0x6E6A60);

// Any unlisted mark, 'g' included, becomes grass.
Color paint_color(char p) {
    switch (p) {
    case 'd': return kDirt;
    case 'p': return kPavement;
    case 's': return kSand;
    case 'f': return kField;
    default: return kGrass;
    }
}

Color mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1.0f};
}

} // namespace

// Heights belong to corners, one more than the cells each way: 4 by 3 cells need 5 * 4 = 20
// values.
bool GroundPatch::valid() const {
    return columns > 0 && rows > 0 && cell > 0.0f &&
           heights.size() == static_cast<std::size_t>((columns + 1) * (rows + 1));
}

// Corners are stored row by row: with 4 columns, corner (2, 3) is at 3 * 5 + 2 = 17. Clamping
// repeats the border outside the grid, but the grid must be valid.
float GroundPatch::h(int c, int r) const {
    c = std::clamp(c, 0, columns);
    r = std::clamp(r, 0, rows);
    return heights[static_cast<std::size_t>(r * (columns + 1) + c)];
}

// Only the patch's position is used, so a rotated or scaled patch would not match the answer.
// Points outside take the height of the nearest edge, and an invalid grid answers with the patch's
// own height.
float GroundPatch::height_at(float x, float z) const {
    if (!valid()) return transform().position().y;
    const Vec3 o = transform().position();
    const float gx = std::clamp((x - o.x) / cell, 0.0f, static_cast<float>(columns));
    const float gz = std::clamp((z - o.z) / cell, 0.0f, static_cast<float>(rows));
    // Keeps the far edge inside the last cell: with 4 columns, gx = 4 gives c = 3 and u = 1.
    const int c = std::min(static_cast<int>(gx), columns - 1);
    const int r = std::min(static_cast<int>(gz), rows - 1);
    const float u = gx - static_cast<float>(c), v = gz - static_cast<float>(r);
    // With corners 0, 1, 1 and 4, the point u = v = 0.75 lies in the second triangle: 4 - 0.75 -
    // 0.75 = 2.5. On the diagonal both formulas agree, so there is no step.
    const float a = h(c, r), b = h(c + 1, r), cc = h(c, r + 1), d = h(c + 1, r + 1);
    // The two triangles of the cell, split along b–c.
    const float local = (u + v <= 1.0f) ? a + u * (b - a) + v * (cc - a)
                                        : d + (1.0f - u) * (cc - d) + (1.0f - v) * (b - d);
    return o.y + local;
}

void GroundPatch::on_created() {
    if (!valid()) {
        engine::log_warning("GroundPatch on \"" + object().name() + "\": heights must hold (columns + 1) * (rows + 1) values");
        return;
    }
    // A step of zero would never end the loops. Ten columns in steps of 4 give chunks 0–4, 4–8 and
    // 8–10.
    const int step = std::max(1, chunk_cells);
    for (int r0 = 0; r0 < rows; r0 += step)
        for (int c0 = 0; c0 < columns; c0 += step)
            build_chunk(c0, r0, std::min(c0 + step, columns), std::min(r0 + step, rows));
    build_colliders();
}

void GroundPatch::build_chunk(int c0, int r0, int c1, int r1) {
    // Flat-shaded cells (each triangle its own corners) read better as hills than smooth
    // ones at this grid size, and keep the paint crisp at its borders.
    std::vector<Vec3> vertices, normals;
    std::vector<Color> colors;
    std::vector<int> triangles;
    const std::size_t cells = static_cast<std::size_t>((c1 - c0) * (r1 - r0));
    vertices.reserve(cells * 6);
    normals.reserve(cells * 6);
    colors.reserve(cells * 6);
    triangles.reserve(cells * 6);
    // Positions are relative to the patch, not to the chunk, so neighbouring chunks meet exactly
    // at their shared corners.
    auto corner = [&](int c, int r) {
        return Vec3{static_cast<float>(c) * cell, h(c, r), static_cast<float>(r) * cell};
    };
    // Paint is looked up per corner, and a paint string that is too short falls back to grass.
    auto painted = [&](int c, int r) {
        const std::size_t i = static_cast<std::size_t>(r * (columns + 1) + c);
        return paint_color(i < paint.size() ? paint[i] : 'g');
    };
    auto triangle = [&](int ca, int ra, int cb, int rb, int cc, int rc) {
        const Vec3 a = corner(ca, ra), b = corner(cb, rb), c = corner(cc, rc);
        const Vec3 n = engine::cross(b - a, c - a).normalized();
        // Steep ground shows rock; a little noise per triangle breaks up the big faces.
        const float steep = std::clamp((0.93f - n.y) / 0.2f, 0.0f, 1.0f);
        const float noise = 0.94f + 0.012f * static_cast<float>(model_parts::part_hash(ca * 2 + (cb > ca), ra) % 10);
        const int first = static_cast<int>(vertices.size());
        const int cs[3][2] = {{ca, ra}, {cb, rb}, {cc, rc}};
        const Vec3 ps[3] = {a, b, c};
        for (int k = 0; k < 3; ++k) {
            vertices.push_back(ps[k]);
            normals.push_back(n);
            colors.push_back(shade(mix(painted(cs[k][0], cs[k][1]), kRock, steep), noise));
        }
        triangles.insert(triangles.end(), {first, first + 1, first + 2});
    };
    for (int r = r0; r < r1; ++r)
        for (int c = c0; c < c1; ++c) {
            // The corner order makes both normals point up. Swapping two corners would turn a
            // normal down, and the slope test would then paint level ground as rock.
            triangle(c, r, c, r + 1, c + 1, r);
            triangle(c + 1, r, c, r + 1, c + 1, r + 1);
        }
    auto mesh = std::make_shared<render::Mesh>();
    // The lambdas above refer to these vectors, so no triangle may be added after the moves.
    mesh->set_vertices(std::move(vertices));
    mesh->set_normals(std::move(normals));
    mesh->set_colors(std::move(colors));
    mesh->set_triangles(std::move(triangles));
    mesh->recalculate_bounds();
    engine::SceneObject& piece = object().scene().create_object("GroundChunk", &transform());
    piece.set_layer(object().layer());
    auto* r = piece.add_component<render::MeshRenderer>();
    r->batchable = false;
    r->set_mesh(std::move(mesh));
    r->set_material(render::Material::make(render::ShaderKind::Lit, Color::white()));
}

// Unlike the drawn mesh, triangles here share their corners. The vertex loop must run row by row,
// since `index` relies on that order.
void GroundPatch::build_colliders() {
    auto* ground = object().add_component<physics::MeshCollider>();
    const std::size_t points = static_cast<std::size_t>((columns + 1) * (rows + 1));
    ground->vertices.reserve(points);
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            ground->vertices.push_back({static_cast<float>(c) * cell, h(c, r), static_cast<float>(r) * cell});
    auto index = [&](int c, int r) { return r * (columns + 1) + c; };
    // With 4 columns, cell (1, 0) gives 1, 6, 2 and 2, 6, 7.
    auto add_cell = [&](std::vector<int>& out, int c, int r) {
        out.insert(out.end(), {index(c, r), index(c, r + 1), index(c + 1, r),
                               index(c + 1, r), index(c, r + 1), index(c + 1, r + 1)});
    };
    // The mask has one mark per cell, not per corner; an empty or wrongly sized one counts as no
    // mask.
    const bool masked = walkable.size() == static_cast<std::size_t>(columns * rows);
    if (!walkable.empty() && !masked)
        engine::log_warning("GroundPatch on \"" + object().name() + "\": walkable needs columns * rows marks; all of it is walkable");
    ground->triangles.reserve(static_cast<std::size_t>(columns * rows * 6));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) add_cell(ground->triangles, c, r);
    ground->friction = 0.9f;
    // Just one of the two colliders feeds navigation; if the full one did so under a mask, the
    // excluded cells would come back.
    ground->navigation_static = !masked;
    if (!masked) return;
    engine::SceneObject& area = object().scene().create_object("WalkArea", &transform());
    area.set_layer(object().layer());
    auto* walk = area.add_component<physics::MeshCollider>();
    // All vertices are copied so the same indices stay valid; only the triangles are filtered.
    walk->vertices = ground->vertices;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (walkable[static_cast<std::size_t>(r * columns + c)] == '1') add_cell(walk->triangles, c, r);
    walk->is_trigger = true; // the full collider does the feeling; this one only shapes the bake
    walk->navigation_static = true;
}

// `chunk_cells` affects only how the drawn ground is divided; the colliders ignore it.
IRONCONVOY_COMPONENT(GroundPatch) {
    type.field("cell", &GroundPatch::cell)
        .field("columns", &GroundPatch::columns)
        .field("rows", &GroundPatch::rows)
        .field("heights", &GroundPatch::heights)
        .field("paint", &GroundPatch::paint)
        .field("walkable", &GroundPatch::walkable)
        .field("chunk_cells", &GroundPatch::chunk_cells);
}
