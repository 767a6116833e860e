// Everything the renderer does in one frame (lit and unlit, opaque and blended, textured,
// fogged, particles, the read-back of the frame) is valid GL on the context it runs on.
// The ".gles" pass runs this on OpenGL ES 3.0, where a desktop-only call (polygon modes,
// a texture format ES lacks) leaves an error behind.

#include "gl_fixture.h"
#include "platform/render/gl.h"
#include "platform/render/gl_context.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/texture.h"

namespace rendertest {
namespace {

TEST_F(GlScene, AFrameOfEveryKindOfDrawLeavesNoGlError) {
    render::RenderSettings::current().fog = true;
    auto& glass_object = scene().create_object("Glass");
    glass_object.transform().set_position({0, 0, -1});
    auto* glass = glass_object.add_component<render::MeshRenderer>();
    glass->set_mesh(render::Mesh::quad());
    auto material = render::Material::make(render::ShaderKind::Transparent, {1, 1, 1, 0.5f});
    material->texture = render::Texture::named("white");
    glass->set_material(material);
    auto* smoke = scene().create_object("Smoke").add_component<render::ParticleEmitter>();
    smoke->emit(3);

    while (glGetError() != GL_NO_ERROR) {
    }
    render::Image image = frame();
    EXPECT_FALSE(image.empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)) << render::gl_api_name(render::current_gl_api());
}

} // namespace
} // namespace rendertest
