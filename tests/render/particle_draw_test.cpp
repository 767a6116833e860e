// Particle emitters are drawn as camera-facing quads over the scene, one draw each.

#include "gl_fixture.h"
#include "platform/render/particle_emitter.h"

namespace rendertest {
namespace {

TEST_F(GlScene, LiveParticlesShowAsBlendedQuads) {
    box->set_enabled(false);
    auto& o = scene().create_object("Smoke");
    auto* emitter = o.add_component<render::ParticleEmitter>();
    emitter->start_speed = 0.0f;
    emitter->start_size = 2.0f;
    emitter->start_lifetime = 10.0f;
    emitter->radius = 0.0f;
    emitter->start_color = engine::Color::red();
    emitter->rate_over_time = 0.0f;
    frame();
    EXPECT_TRUE(near_color(render::read_pixels().pixel(kWidth / 2, kHeight / 2), kClear));

    emitter->emit(5);
    render::Image image = frame();
    engine::Color centre = image.pixel(kWidth / 2, kHeight / 2);
    EXPECT_GT(centre.r, 0.8f) << centre; // the soft circle is opaque in its middle
    EXPECT_LT(centre.b, 0.3f) << centre;
    EXPECT_TRUE(near_color(image.pixel(2, 2), kClear));
    EXPECT_EQ(system->last_frame_stats().particle_draws, 1);
}

} // namespace
} // namespace rendertest
