// Meshes, materials, textures and sprites without GL.

#include <fstream>

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_settings.h"
#include "platform/render/sprite.h"
#include "platform/render/texture.h"
#include "support/temp_dir.h"

namespace {

using engine::Vec3;

// Checks meshes, materials, textures, sprites, fog and renderer fields with small inputs whose
// results can be worked out by hand. Files to load are written into a TempDir by the test itself.
// Where a log message is expected, a LogCapture is opened before the failing call so the message
// can be counted. Lookups by name must return the same instance each time, so those checks compare
// pointers and not contents.
TEST(Mesh, BuiltInShapesFaceOutwardsAndFitTheirSize) {
    struct Case {
        const char* name;
        Vec3 size;
    };
    // Sizes are full extents, not half extents. The plane and the quad are flat, so one of their
    // axes must measure 0.
    for (const Case& c : {Case{"box", {1, 1, 1}}, Case{"sphere", {1, 1, 1}}, Case{"capsule", {1, 2, 1}},
                          Case{"cylinder", {1, 2, 1}}, Case{"plane", {10, 0, 10}}, Case{"quad", {1, 1, 0}}}) {
        auto mesh = render::Mesh::builtin(c.name);
        ASSERT_NE(mesh, nullptr) << c.name;
        EXPECT_EQ(mesh, render::Mesh::builtin(c.name)) << "shared";
        Vec3 size = mesh->bounds().size();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(size[k], c.size[k], 1e-3f) << c.name << " axis " << k;
        const auto& v = mesh->vertices();
        const auto& t = mesh->triangles();
        ASSERT_FALSE(t.empty()) << c.name;
        ASSERT_EQ(mesh->normals().size(), v.size()) << c.name;
        int inward = 0;
        for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
            // Clockwise from the front: cross(b - a, c - a) is the face's outward normal.
            Vec3 face = engine::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle without area has a near-zero normal, and its dot product could count as
            // inward by rounding alone.
            if (face.sqr_length() < 1e-12f) continue; // the poles' slivers
            Vec3 centroid = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f;
            // The solids are centred on the origin, so a triangle's centroid also points outwards.
            // The centroids of the plane and the quad lie within their own flat surface and give
            // no such direction, so those two use a fixed one.
            Vec3 outward = std::string(c.name) == "plane" ? Vec3::up()
                           : std::string(c.name) == "quad" ? Vec3::back()
                                                           : centroid;
            if (engine::dot(face, outward) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0) << c.name;
    }
    EXPECT_EQ(render::Mesh::builtin("teapot"), nullptr);
}

TEST(Mesh, RunTimeMeshGetsNormalsFromItsWindingAndSkipsBadIndices) {
    render::Mesh mesh;
    // Clockwise as seen from below (looking up +Y): the face points down.
    mesh.set_vertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}, {5, 5, 5}});
    // The second triangle names vertex 9 of a mesh with four vertices. It must be skipped without
    // reading past the array or disturbing the normals of vertices 0 and 1.
    mesh.set_triangles({0, 1, 2, 0, 1, 9});
    auto before = mesh.version();
    mesh.recalculate_normals();
    // Recalculating normals counts as a change to the mesh, so the version has to move.
    EXPECT_NE(mesh.version(), before);
    // cross((1,0,0), (0,0,1)) is (0,-1,0), so the three corners of the valid triangle get y = -1.
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(mesh.normals()[i].y, -1.0f, 1e-5f);
    }
    EXPECT_EQ(mesh.normals()[3], Vec3{}); // in no triangle
    // Bounds cover every vertex, used or not: the unused (5,5,5) stretches the box to 0..5 on each
    // axis, with its centre at 2.5.
    EXPECT_EQ(mesh.bounds().center, (Vec3{2.5f, 2.5f, 2.5f}));
}

TEST(Mesh, ObjFilesComeIntoOurLeftHandedFrameFacingOutwards) {
    testsupport::TempDir dir;
    auto path = dir.path() / "wedge.obj";
    {
        // A unit cube as modelling tools write it: right-handed, counter-clockwise faces,
        // quads, 1-based and negative indices, a comment.
        std::ofstream out(path);
        // Negative indices count back from the last vertex, so with eight vertices -7 -6 -2 -3
        // means 2 3 7 6, the x = 1 side. The last face has an index that is no number.
        out << "# cube\n"
               "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\nv 0 0 1\nv 1 0 1\nv 1 1 1\nv 0 1 1\n"
               "vt 0 0\nvt 1 0\nvt 1 1\n"
               "f 1/1 4/3 3 2\nf 5 6 7 8\nf 1 2 6 5\nf 4 8 7 3\nf 1 5 8 4\nf -7 -6 -2 -3\n"
               "f 1 2 x\n";
    }
    auto mesh = render::Mesh::from_obj_file(path);
    ASSERT_NE(mesh, nullptr);
    // Six quads split into two triangles each make 12; the seventh face adds nothing.
    EXPECT_EQ(mesh->triangles().size(), 12u * 3u); // the broken face is dropped
    // z mirrored: the cube spans 0..-1.
    EXPECT_NEAR(mesh->bounds().min().z, -1.0f, 1e-6f);
    EXPECT_NEAR(mesh->bounds().max().z, 0.0f, 1e-6f);
    // The middle of the mirrored cube. Subtracting it from a triangle's centroid gives the outward
    // direction, since this cube is not centred on the origin.
    Vec3 centre{0.5f, 0.5f, -0.5f};
    const auto& v = mesh->vertices();
    const auto& t = mesh->triangles();
    for (std::size_t i = 0; i + 2 < t.size(); i += 3) {
        Vec3 face = engine::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
        Vec3 out = (v[t[i]] + v[t[i + 1]] + v[t[i + 2]]) / 3.0f - centre;
        EXPECT_GT(engine::dot(face, out), 0.0f) << "triangle " << i / 3;
        // The file has no normals, so the loader has to supply them, and they must agree with the
        // mirrored winding.
        EXPECT_GT(engine::dot(mesh->normals()[t[i]], out), 0.0f) << "triangle " << i / 3;
    }
    engine::LogCapture log;
    EXPECT_EQ(render::Mesh::from_obj_file(dir.path() / "missing.obj"), nullptr);
    EXPECT_EQ(log.count_containing("missing.obj\": cannot be opened"), 1);
}

TEST(Material, NamedColoursAndTransparency) {
    render::Material m;
    EXPECT_EQ(m.get_color("_Color"), engine::Color::white());
    EXPECT_EQ(m.get_color("_TintColor"), engine::Color::white());
    EXPECT_TRUE(m.has_color("_TintColor"));
    EXPECT_FALSE(m.has_color("_Glow"));
    m.set_color("_TintColor", {1, 0, 0, 0.5f});
    m.set_color("_Glow", engine::Color::blue());
    EXPECT_EQ(m.get_color("_TintColor"), (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(m.get_color("_Glow"), engine::Color::blue());
    EXPECT_FALSE(m.transparent());
    m.set_shader(render::ShaderKind::Transparent);
    EXPECT_TRUE(m.transparent());
    // An explicit render queue outranks the shader: the material still has the Transparent shader
    // but no longer counts as transparent.
    m.set_render_queue(render::render_queue::kOpaque);
    EXPECT_FALSE(m.transparent());
}

TEST(Texture, GeneratedByNameFromPixelsAndFromFiles) {
    for (const char* name : {"white", "soft_circle", "checker", "noise"}) {
        auto t = render::Texture::named(name);
        ASSERT_NE(t, nullptr) << name;
        EXPECT_EQ(t, render::Texture::named(name));
        // Four bytes per pixel, RGBA.
        EXPECT_EQ(t->pixels().size(), static_cast<std::size_t>(t->width() * t->height() * 4));
    }
    auto circle = render::Texture::named("soft_circle");
    EXPECT_GT(circle->pixel(32, 32).a, 0.9f);
    EXPECT_EQ(circle->pixel(0, 0).a, 0.0f);

    engine::LogCapture log;
    // A 2 x 2 image needs 2 * 2 * 4 = 16 bytes, so 15 are refused with a null result.
    EXPECT_EQ(render::Texture::from_pixels(2, 2, std::vector<std::uint8_t>(15)), nullptr);
    EXPECT_EQ(render::Texture::from_file("/nonexistent/x.png"), nullptr);
    EXPECT_EQ(log.count_containing("/nonexistent/x.png"), 1);
}

TEST(Texture, LoadsAnImageFileTopRowFirst) {
    testsupport::TempDir dir;
    // 1 x 2: a red pixel above a blue one.
    const unsigned char px[] = {255, 0, 0, 255, 0, 0, 255, 255};
    auto path = dir.path() / "two.png";
    // The final 4 is the row stride in bytes: one pixel of four channels.
    ASSERT_TRUE(stbi_write_png(path.string().c_str(), 1, 2, 4, px, 4));
    auto t = render::Texture::from_file(path);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->width(), 1);
    EXPECT_EQ(t->height(), 2);
    EXPECT_EQ(t->pixel(0, 0), engine::Color::red());
    EXPECT_EQ(t->pixel(0, 1), engine::Color::blue());
}

TEST(Sprite, RegionInPixelsGivesTopDownTextureCoordinates) {
    auto t = render::Texture::from_pixels(4, 2, std::vector<std::uint8_t>(4 * 2 * 4, 255));
    render::Sprite whole(t);
    EXPECT_EQ(whole.size(), (engine::Vec2{4, 2}));
    EXPECT_EQ(whole.uv_max(), (engine::Vec2{1, 1}));
    // The region is x, y, width, height in pixels. On the 4 x 2 texture, u runs from 1/4 to 3/4
    // and v from 1/2 to 2/2, without a vertical flip.
    render::Sprite part(t, {1, 1, 2, 1}, {0, 1});
    EXPECT_EQ(part.uv_min(), (engine::Vec2{0.25f, 0.5f}));
    EXPECT_EQ(part.uv_max(), (engine::Vec2{0.75f, 1.0f}));
    EXPECT_EQ(part.pivot(), (engine::Vec2{0, 1}));
}

TEST(RenderSettings, FogVisibilityByMode) {
    render::RenderSettings s;
    EXPECT_EQ(s.fog_visibility(1000), 1.0f); // fog off
    s.fog = true;
    s.fog_start = 10;
    s.fog_end = 20;
    EXPECT_EQ(s.fog_visibility(5), 1.0f);
    // Linear is the mode in force before one is set: (20 - 15) / (20 - 10) = 0.5.
    EXPECT_NEAR(s.fog_visibility(15), 0.5f, 1e-6f);
    EXPECT_EQ(s.fog_visibility(25), 0.0f);
    s.fog_mode = render::FogMode::Exponential;
    s.fog_density = 0.1f;
    // Start and end play no part here: exp(-0.1 * 10) = exp(-1).
    EXPECT_NEAR(s.fog_visibility(10), std::exp(-1.0f), 1e-6f);
    s.fog_mode = render::FogMode::ExponentialSquared;
    // The product is squared before the exponent: (0.1 * 20)^2 = 4.
    EXPECT_NEAR(s.fog_visibility(20), std::exp(-4.0f), 1e-6f);
}

// Sets fields by name from text and then reads the resolved objects back, so the mesh, shader and
// texture names and the hex colour must all reach the mesh and material that the renderer uses.
TEST(MeshRenderer, SceneFileFieldsDescribeMeshAndMaterial) {
    engine::VirtualClock clock;
    engine::Engine e{&clock};
    auto& o = e.active_scene().create_object("crate");
    engine::Component* c = o.add_component("MeshRenderer");
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(engine::set_field(*c, "mesh", "sphere"));
    EXPECT_TRUE(engine::set_field(*c, "color", "#FF0000"));
    EXPECT_TRUE(engine::set_field(*c, "shader", "Transparent"));
    EXPECT_TRUE(engine::set_field(*c, "texture", "checker"));
    // The cast is unchecked; it holds because the component was created under the name
    // MeshRenderer.
    auto* r = static_cast<render::MeshRenderer*>(c);
    EXPECT_EQ(r->mesh(), render::Mesh::builtin("sphere"));
    EXPECT_EQ(r->material()->get_color("_Color"), engine::Color::red());
    EXPECT_TRUE(r->material()->transparent());
    EXPECT_EQ(r->material()->texture, render::Texture::named("checker"));

    engine::LogCapture log;
    auto* bad = o.add_component<render::MeshRenderer>();
    bad->mesh_name = "teapot";
    EXPECT_EQ(bad->mesh(), nullptr);
    // The second call repeats the failed lookup on purpose: it must return null again without
    // logging again.
    EXPECT_EQ(bad->mesh(), nullptr);
    EXPECT_EQ(log.count_containing("unknown mesh \"teapot\""), 1); // once, not every frame
}

} // namespace
