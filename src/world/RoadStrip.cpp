#include "world/RoadStrip.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "models/ModelParts.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

using engine::Color;
using engine::Vec3;

namespace {

constexpr Color kEdge = model_parts::rgb(0xB8B4A8);
constexpr Color kLine = model_parts::rgb(0xE8DCA0);

struct Ribbon {
    std::vector<Vec3> v, n;
    std::vector<Color> c;
    std::vector<int> t;
    // A flat quad from the segment a→b, between `left` and `right` metres across (left of
    // the direction of travel is negative), lifted by `lift`.
    void band(Vec3 a, Vec3 b, Vec3 side_a, Vec3 side_b, float left, float right, float lift, Color color) {
        const Vec3 up{0, lift, 0};
        const int first = static_cast<int>(v.size());
        v.insert(v.end(), {a + side_a * left + up, a + side_a * right + up, b + side_b * left + up, b + side_b * right + up});
        for (int k = 0; k < 4; ++k) {
            n.push_back(Vec3::up());
            c.push_back(color);
        }
        // Seen from above, clockwise: a-left, b-left, a-right; a-right, b-left, b-right.
        t.insert(t.end(), {first, first + 2, first + 1, first + 1, first + 2, first + 3});
    }
};

} // namespace

void RoadStrip::on_created() {
    if (points.size() < 2) {
        engine::log_warning("RoadStrip on \"" + object().name() + "\": needs two points or more");
        return;
    }
    // The across direction at each point: the mean of its two segments' (mitred joints).
    std::vector<Vec3> across(points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec3 prev = points[i == 0 ? 0 : i - 1], next = points[i + 1 < points.size() ? i + 1 : i];
        Vec3 d = next - prev;
        d.y = 0;
        if (d.length() < 1e-4f) d = Vec3::forward();
        d = d.normalized();
        across[i] = {d.z, 0, -d.x}; // right of the direction of travel
    }
    Ribbon r;
    const float half = width * 0.5f;
    std::vector<float> run(points.size(), 0.0f); // metres along the centre line
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a = points[i], b = points[i + 1];
        r.band(a, b, across[i], across[i + 1], -half, half, 0.0f, color);
        r.band(a, b, across[i], across[i + 1], -half + 0.2f, -half + 0.45f, 0.02f, kEdge);
        r.band(a, b, across[i], across[i + 1], half - 0.45f, half - 0.2f, 0.02f, kEdge);
        run[i + 1] = run[i] + (b - a).length();
    }
    // Dashes of 3 m every 8 m, whatever the spacing of the points.
    auto along = [&](float d, Vec3& at, Vec3& side) {
        std::size_t i = 0;
        while (i + 2 < points.size() && run[i + 1] < d) ++i;
        const float t = std::clamp((d - run[i]) / std::max(run[i + 1] - run[i], 0.01f), 0.0f, 1.0f);
        at = points[i] + (points[i + 1] - points[i]) * t;
        side = across[i] + (across[i + 1] - across[i]) * t;
    };
    for (float d = 2.0f; centre_line && d + 3.0f < run.back(); d += 8.0f) {
        Vec3 a, b, side_a, side_b;
        along(d, a, side_a);
        along(d + 3.0f, b, side_b);
        r.band(a, b, side_a, side_b, -0.1f, 0.1f, 0.02f, kLine);
    }
    auto mesh = std::make_shared<render::Mesh>();
    mesh->set_vertices(std::move(r.v));
    mesh->set_normals(std::move(r.n));
    mesh->set_colors(std::move(r.c));
    mesh->set_triangles(std::move(r.t));
    mesh->recalculate_bounds();
    auto* renderer = object().add_component<render::MeshRenderer>();
    renderer->batchable = false;
    renderer->set_mesh(std::move(mesh));
    renderer->set_material(render::Material::make(render::ShaderKind::Lit, Color::white()));
}

IRONCONVOY_COMPONENT(RoadStrip) {
    type.field("points", &RoadStrip::points)
        .field("width", &RoadStrip::width)
        .field("color", &RoadStrip::color)
        .field("centre_line", &RoadStrip::centre_line);
}
