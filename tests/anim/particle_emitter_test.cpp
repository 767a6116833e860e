// Particle emission, lifetimes, bursts, the emission switch and camera-facing quads.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/render/particle_emitter.h"

namespace {

using engine::Vec3;
using render::ParticleEmitter;

// Counts and measures particles after the emitter has been stepped by a known time, mostly by hand
// through run and once by engine frames. The fixture makes lifetime and cycle far longer than a
// test runs, so unless a test shortens them nothing dies and the particle count is the number of
// births. Tests about start values use emit, which adds particles at once, and read them before
// any step. Settings are changed on the live emitter between runs, so the order of the calls in a
// test matters.
struct Emitter : ::testing::Test {
    enginetest::World world;
    engine::SceneObject& object = world.object("smoke");
    ParticleEmitter* emitter = object.add_component<ParticleEmitter>();

    Emitter() {
        emitter->start_lifetime = 100.0f;
        emitter->duration = 100.0f;
    }
    void run(float seconds, float dt = 0.1f) {
        // Rounds to the nearest whole number of steps. 0.7 / 0.1 may come out just under 7 in
        // floating point, and cutting it off without the added 0.5 would lose a step.
        for (int steps = static_cast<int>(seconds / dt + 0.5f); steps > 0; --steps) emitter->simulate(dt);
    }
};

TEST_F(Emitter, RateOverTimeGivesRateTimesSeconds) {
    struct Case {
        float rate, dt, seconds;
        int expected;
    };
    // The 2.5 per second case gives only a quarter of a particle per step, so the fraction has to
    // carry over: 20 steps make 5. Emitting whole particles per step would give none.
    const Case cases[] = {{10, 0.1f, 2, 20}, {30, 1.0f / 60.0f, 1, 30}, {2.5f, 0.1f, 2, 5}, {0, 0.1f, 3, 0}};
    for (const Case& k : cases) {
        // The count is compared with this case alone, so the particles of the one before have to
        // go.
        emitter->clear();
        emitter->play();
        emitter->rate_over_time = k.rate;
        run(k.seconds, k.dt);
        EXPECT_EQ(emitter->particle_count(), k.expected) << k.rate << " per s, dt " << k.dt;
    }
}

TEST_F(Emitter, SteppedByTheFrameOnScaledTime) {
    world.frames(10);
    int after_one_second = emitter->particle_count();
    // Ten frames of 0.1 s at the default 10 per second come to ten particles; one fewer is
    // accepted too.
    EXPECT_GE(after_one_second, 9);
    EXPECT_LE(after_one_second, 10);
    // Frames go on, but the scaled time they pass to the emitter is zero, so there are no births.
    world.engine.time().set_time_scale(0.0f);
    world.frames(5);
    EXPECT_EQ(emitter->particle_count(), after_one_second);
}

TEST_F(Emitter, ParticlesExpireAtTheEndOfTheirLifetime) {
    emitter->start_lifetime = 0.5f;
    run(3.0f);
    // At 10 per second, the births of the last 0.5 s are the ones alive: 10 * 0.5 = 5.
    EXPECT_EQ(emitter->particle_count(), 5); // a steady state: births match deaths
    // Stopping ends the births only. The youngest particle lives on for almost its full 0.5 s, so
    // some are left after 0.4 s and none after 0.5 s.
    emitter->stop();
    run(0.4f);
    EXPECT_GT(emitter->particle_count(), 0);
    run(0.1f);
    EXPECT_EQ(emitter->particle_count(), 0);
    EXPECT_FALSE(emitter->is_alive());
}

TEST_F(Emitter, EmissionSwitchOffStopsNewParticlesOnly) {
    emitter->bursts = {{1.5f, 7}};
    emitter->play();
    run(1.0f);
    ASSERT_EQ(emitter->particle_count(), 10);
    emitter->emission_enabled = false;
    run(1.0f); // the burst at 1.5 s passes while off
    EXPECT_EQ(emitter->particle_count(), 10);
    emitter->emission_enabled = true;
    run(1.0f);
    // 10 from the first second and 10 from the third. Neither the 7 of the missed burst nor the
    // second spent switched off is made up for.
    EXPECT_EQ(emitter->particle_count(), 20);
}

TEST_F(Emitter, BurstsFireOncePerCycle) {
    emitter->rate_over_time = 0.0f;
    emitter->duration = 1.0f;
    // Listed out of time order on purpose of the check: the later entry fires first, giving 7
    // after 0.3 s and 7 + 4 = 11 after the whole cycle.
    emitter->bursts = {{0.55f, 4}, {0.25f, 7}};
    emitter->play();
    run(0.2f);
    EXPECT_EQ(emitter->particle_count(), 0);
    run(0.1f);
    EXPECT_EQ(emitter->particle_count(), 7);
    run(0.7f);
    EXPECT_EQ(emitter->particle_count(), 11);
    run(1.0f);
    EXPECT_EQ(emitter->particle_count(), 22);
    // Without looping the cycle under way still finishes, then emission ends.
    emitter->looping = false;
    // Two cycles are over and have given 22. The third adds its 11 in the first of these two
    // seconds, and the other second adds nothing.
    run(2.0f);
    EXPECT_EQ(emitter->particle_count(), 33);
    EXPECT_FALSE(emitter->is_playing());
}

TEST_F(Emitter, NeverMoreThanMaxParticles) {
    emitter->rate_over_time = 1000.0f;
    emitter->max_particles = 50;
    // The burst alone asks for twice the limit at time zero, and the rate then keeps asking for
    // more. With lifetimes of 100 s no place comes free.
    emitter->bursts = {{0.0f, 100}};
    emitter->play();
    run(1.0f);
    EXPECT_EQ(emitter->particle_count(), 50);
}

TEST_F(Emitter, ConeSpraysAlongTheEmitterForwardAndGravityPulls) {
    object.transform().set_position({5.0f, 1.0f, 0.0f});
    object.transform().set_euler_angles({-30.0f, 90.0f, 0.0f}); // up and to +X
    emitter->cone_angle = 10.0f;
    emitter->start_speed = 2.0f;
    // No time passes in emit, so the velocities and positions read below are the start values.
    emitter->emit(200);
    Vec3 forward = object.transform().forward();
    for (const render::Particle& p : emitter->particles()) {
        EXPECT_LE(engine::angle(p.velocity, forward), 10.01f);
        EXPECT_NEAR(p.velocity.length(), 2.0f, 1e-4f);
        EXPECT_LE(engine::distance(p.position, {5.0f, 1.0f, 0.0f}), emitter->radius + 1e-4f);
    }
    emitter->clear();
    emitter->start_speed = 0.0f;
    emitter->gravity_modifier = 1.0f;
    emitter->emit(1);
    run(1.0f);
    // It starts at rest and falls for 1 s at full gravity, so the speed is simply 9.81 * 1,
    // downwards.
    EXPECT_NEAR(emitter->particles()[0].velocity.y, -9.81f, 1e-3f);
}

TEST_F(Emitter, SphereStartsInsideItsRadiusAndFliesOutwards) {
    emitter->shape = render::EmitterShape::Sphere;
    emitter->radius = 0.5f;
    emitter->emit(200);
    for (const render::Particle& p : emitter->particles()) {
        EXPECT_LE(p.position.length(), 0.5f + 1e-4f);
        // The emitter stands at the origin, so a particle's position is also its direction from
        // the centre. A product of zero or more means it flies outwards; the slack is for
        // rounding.
        EXPECT_GT(engine::dot(p.velocity, p.position), -1e-4f);
    }
}

TEST_F(Emitter, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (bool world_space : {true, false}) {
        emitter->clear();
        emitter->world_space = world_space;
        // With no speed and no radius the particle is born exactly on the emitter, so moving the
        // object is the only thing that can part them.
        emitter->start_speed = 0.0f;
        emitter->radius = 0.0f;
        object.transform().set_position({0.0f, 0.0f, 0.0f});
        emitter->emit(1);
        object.transform().set_position({3.0f, 0.0f, 0.0f});
        // world_position gives the place in the world in both modes: the particle stays at 0 in
        // world space and is carried along to 3 in local space.
        Vec3 seen = emitter->world_position(emitter->particles()[0]);
        EXPECT_NEAR(seen.x, world_space ? 0.0f : 3.0f, 1e-5f) << world_space;
    }
}

TEST_F(Emitter, AMovingEmitterLeavesAnEvenTrail) {
    emitter->rate_over_time = 100.0f;
    emitter->start_speed = 0.0f;
    emitter->radius = 0.0f;
    // This step ends with the emitter at the origin. After clear, the next step covers the move
    // from 0 to 1 m and only its own births are counted.
    emitter->simulate(0.1f);
    emitter->clear();
    object.transform().set_position({1.0f, 0.0f, 0.0f});
    emitter->simulate(0.1f);
    ASSERT_EQ(emitter->particle_count(), 10);
    for (int i = 0; i < 10; ++i) {
        const render::Particle& p = emitter->particles()[i];
        // Births are spread over the step in both place and age. The first is born 0.01 s in, at
        // 0.1 m, and is 0.09 s old at the end; the tenth is born at 1 m with age 0.
        EXPECT_NEAR(p.position.x, 0.1f * static_cast<float>(i + 1), 1e-4f) << i;
        EXPECT_NEAR(p.age, 0.1f - 0.01f * static_cast<float>(i + 1), 1e-5f) << i;
    }
}

TEST_F(Emitter, StartValuesVaryWithinTheirFraction) {
    emitter->start_size = 2.0f;
    emitter->start_size_variation = 0.25f;
    emitter->start_lifetime_variation = 0.5f;
    emitter->emit(100);
    float smallest = 100.0f, largest = 0.0f;
    for (const render::Particle& p : emitter->particles()) {
        smallest = std::min(smallest, p.size);
        largest = std::max(largest, p.size);
        // The fixture's 100 s, give or take half. The sizes below are 2 give or take a quarter, so
        // 1.5 to 2.5.
        EXPECT_GE(p.lifetime, 50.0f - 1e-3f);
        EXPECT_LE(p.lifetime, 150.0f + 1e-3f);
    }
    EXPECT_GE(smallest, 1.5f - 1e-5f);
    EXPECT_LE(largest, 2.5f + 1e-5f);
    EXPECT_GT(largest - smallest, 0.5f); // spread out, not one value
}

TEST_F(Emitter, BillboardsFaceTheCameraWithSizeAndColourOverLife) {
    object.transform().set_position({1.0f, 2.0f, 3.0f});
    // Keeps the step below from adding particles of its own, so exactly the three emitted ones are
    // drawn.
    emitter->stop();
    emitter->start_speed = 0.0f;
    emitter->radius = 0.0f;
    emitter->start_lifetime = 2.0f;
    emitter->start_size = 0.4f;
    emitter->size_over_life_to = 3.0f;
    emitter->start_color = {1.0f, 0.5f, 0.5f, 1.0f};
    emitter->color_over_life_to = {1.0f, 1.0f, 1.0f, 0.0f};
    emitter->emit(3);
    emitter->simulate(1.0f); // half-way through life

    engine::Quat camera = engine::Quat::euler(20.0f, 30.0f, 0.0f);
    Vec3 right = camera * Vec3::right(), up = camera * Vec3::up(), forward = camera * Vec3::forward();
    std::vector<render::BillboardVertex> quads(1); // appended after what is there
    emitter->build_billboards(right, up, quads);
    ASSERT_EQ(quads.size(), 1u + 3u * 4u);
    // Four vertices per particle, starting after the one that was there before.
    for (std::size_t q = 1; q < quads.size(); q += 4) {
        const render::BillboardVertex* v = &quads[q];
        // Corners 1 and 3 are the neighbours of corner 0, so these are two edges of the quad and
        // their cross product is its normal. Corner 2 lies opposite, which is why the middle of 0
        // and 2 is the centre.
        Vec3 normal = engine::cross(v[1].position - v[0].position, v[3].position - v[0].position);
        // Square to the view axis (left-handed: right x up is forward), wound
        // counter-clockwise on screen.
        EXPECT_LT(engine::angle(normal, forward), 0.01f);
        EXPECT_NEAR(engine::distance(v[0].position, v[1].position), 0.8f, 1e-4f); // 0.4 * 2
        EXPECT_NEAR(engine::distance(v[0].position, v[3].position), 0.8f, 1e-4f);
        Vec3 centre = (v[0].position + v[2].position) * 0.5f;
        EXPECT_LT(engine::distance(centre, {1.0f, 2.0f, 3.0f}), 1e-4f);
        EXPECT_EQ(v[2].uv, (engine::Vec2{1.0f, 1.0f}));
        // The start colour is multiplied by one that runs from white to the end value. Half-way,
        // alpha is 1 * 0.5, while green stays at 0.5 * 1.
        EXPECT_NEAR(v[0].color.a, 0.5f, 1e-5f);
        EXPECT_NEAR(v[0].color.g, 0.5f, 1e-5f);
    }
}

} // namespace
