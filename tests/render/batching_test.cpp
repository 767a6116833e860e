// Run-time meshes: hundreds of small ones with one material draw in a handful of calls,
// and the shared buffer is rebuilt only when something changed.

#include <vector>

#include "gl_fixture.h"

namespace rendertest {
namespace {

using engine::Vec3;

std::shared_ptr<render::Mesh> small_quad(float x, float z) {
    auto mesh = std::make_shared<render::Mesh>();
    mesh->set_vertices({{x, 0, z}, {x, 0, z + 0.2f}, {x + 0.2f, 0, z + 0.2f}, {x + 0.2f, 0, z}});
    mesh->set_uvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->set_triangles({0, 1, 2, 0, 2, 3});
    mesh->recalculate_normals();
    return mesh;
}

TEST_F(GlScene, ManySmallMeshesSharingAMaterialDrawInOneBatch) {
    box->set_enabled(false);
    auto material = render::Material::make(render::ShaderKind::Transparent, {0.1f, 0.1f, 0.1f, 0.8f});
    std::vector<render::MeshRenderer*> marks;
    for (int i = 0; i < 1200; ++i) {
        auto* r = scene().create_object("mark").add_component<render::MeshRenderer>();
        r->set_mesh(small_quad(static_cast<float>(i % 40) * 0.25f - 5.0f, static_cast<float>(i / 40) * 0.25f));
        r->set_material(material);
        marks.push_back(r);
    }
    frame();
    const render::RenderStats& stats = system->last_frame_stats();
    EXPECT_EQ(stats.batched_renderers, 1200);
    EXPECT_LE(stats.draw_calls, 2);
    EXPECT_EQ(stats.batch_rebuilds, 1);

    frame();
    EXPECT_EQ(system->last_frame_stats().batch_rebuilds, 0); // nothing changed

    marks[7]->transform().set_position({0, 0.01f, 0});
    frame();
    EXPECT_EQ(system->last_frame_stats().batch_rebuilds, 1);

    // A new mark in a reused slot of memory still changes the batch.
    marks[9]->set_mesh(small_quad(0, 0));
    frame();
    EXPECT_EQ(system->last_frame_stats().batch_rebuilds, 1);
}

TEST_F(GlScene, BatchedMeshesLookLikeTheirOwnDraws) {
    // The box as a batched mesh against the same box drawn alone: same pixels.
    render::Image batched = frame();
    EXPECT_EQ(system->last_frame_stats().batched_renderers, 1);
    box->batchable = false;
    render::Image alone = frame();
    EXPECT_EQ(system->last_frame_stats().batched_renderers, 0);
    box->transform().set_rotation(engine::Quat::euler(20, 30, 0));
    box->batchable = true;
    render::Image rotated_batched = frame();
    box->batchable = false;
    render::Image rotated_alone = frame();
    for (auto [x, y] : {std::pair{kWidth / 2, kHeight / 2}, {kWidth / 2 + 6, kHeight / 2 - 6}}) {
        EXPECT_TRUE(near_color(batched.pixel(x, y), alone.pixel(x, y), 0.02f));
        EXPECT_TRUE(near_color(rotated_batched.pixel(x, y), rotated_alone.pixel(x, y), 0.02f))
            << rotated_batched.pixel(x, y) << " vs " << rotated_alone.pixel(x, y);
    }
}

} // namespace
} // namespace rendertest
