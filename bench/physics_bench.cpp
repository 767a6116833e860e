// Physics through our layer against the same raw Bullet calls, and heap allocations per
// frame of a scene with bodies and wheeled vehicles in steady state.
//
// Allocations are counted by the shared counter, which sees malloc and operator new alike,
// so the count covers our layer, the engine and Bullet.

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "support/allocation_counter.h"

namespace {

using engine::Vec3;

constexpr int kGrid = 12;         // static boxes per side
constexpr int kRays = 256;        // per measured batch
constexpr float kRayLength = 80.0f;

// A field of static boxes of mixed layers and a few bodies, and rays crossing it.
struct QueryScene {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    physics::PhysicsSystem physics{engine};
    std::array<Vec3, kRays> origins{};
    std::array<Vec3, kRays> directions{};

    QueryScene() {
        engine::Scene& scene = engine.active_scene();
        for (int x = 0; x < kGrid; ++x)
            for (int z = 0; z < kGrid; ++z) {
                engine::SceneObject& o = scene.create_object("box");
                o.set_layer((x + z) % 4);
                o.transform().set_position({static_cast<float>(x) * 4.0f, 0.5f, static_cast<float>(z) * 4.0f});
                o.add_component<physics::BoxCollider>()->size = {1.5f, 1.0f + static_cast<float>(x % 3), 1.5f};
            }
        for (int i = 0; i < 20; ++i) {
            engine::SceneObject& o = scene.create_object("body");
            o.transform().set_position({2.0f + static_cast<float>(i) * 2.0f, 3.0f, 20.0f});
            o.add_component<physics::SphereCollider>();
            o.add_component<physics::Rigidbody>()->use_gravity = false;
        }
        clock.advance(0.02);
        engine.run_frame();
        engine::Random rng(7);
        for (int i = 0; i < kRays; ++i) {
            origins[i] = {rng.range(-4.0f, 0.0f), rng.range(0.2f, 1.4f), rng.range(0.0f, 44.0f)};
            directions[i] = Vec3{1.0f, 0.0f, rng.range(-0.3f, 0.3f)}.normalized();
        }
    }
};

// What a caller would write against Bullet directly: every hit into a fixed buffer.
struct RawAllHits : btCollisionWorld::RayResultCallback {
    struct Hit {
        const btCollisionObject* object;
        btVector3 normal;
        btScalar fraction;
        int part;
    };
    std::array<Hit, 64> hits;
    int count = 0;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        if (count < static_cast<int>(hits.size()))
            hits[count++] = {r.m_collisionObject, r.m_hitNormalLocal, r.m_hitFraction,
                             r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1};
        return m_closestHitFraction;
    }
};

int ours(QueryScene& s, std::span<physics::RaycastHit> buffer) {
    int total = 0;
    for (int i = 0; i < kRays; ++i)
        total += s.physics.raycast_all(s.origins[i], s.directions[i], kRayLength, buffer);
    return total;
}

int raw(QueryScene& s) {
    btCollisionWorld& world = *s.physics.impl().world;
    int total = 0;
    for (int i = 0; i < kRays; ++i) {
        RawAllHits cb;
        btVector3 from = physics::to_bt(s.origins[i]);
        world.rayTest(from, from + physics::to_bt(s.directions[i] * kRayLength), cb);
        total += cb.count;
    }
    return total;
}

void BM_PhysicsRaycastAllLayer(benchmark::State& state) {
    QueryScene s;
    std::array<physics::RaycastHit, 64> buffer;
    for (auto _ : state) benchmark::DoNotOptimize(ours(s, buffer));
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_PhysicsRaycastAllLayer);

void BM_PhysicsRaycastAllRawBullet(benchmark::State& state) {
    QueryScene s;
    for (auto _ : state) benchmark::DoNotOptimize(raw(s));
    state.SetItemsProcessed(state.iterations() * kRays);
}
BENCHMARK(BM_PhysicsRaycastAllRawBullet);

// Both in one run, interleaved, so the ratio is printed next to the goal.
void BM_PhysicsRaycastAllRatio(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    QueryScene s;
    std::array<physics::RaycastHit, 64> buffer;
    double ours_s = 0, raw_s = 0;
    int ours_hits = 0, raw_hits = 0;
    long long before = 0, allocs = 0;
    // Warm up: Bullet grows its traversal stacks on the first queries. Our layer's count can
    // be a little lower than raw Bullet's: boxes are cast exactly, which drops grazing hits.
    ours(s, buffer);
    raw(s);
    for (auto _ : state) {
        for (int round = 0; round < 200; ++round) {
            auto t0 = clock::now();
            before = testsupport::allocation_count();
            ours_hits = ours(s, buffer);
            allocs += testsupport::allocation_count() - before;
            auto t1 = clock::now();
            raw_hits = raw(s);
            auto t2 = clock::now();
            ours_s += std::chrono::duration<double>(t1 - t0).count();
            raw_s += std::chrono::duration<double>(t2 - t1).count();
        }
    }
    const double ratio = raw_s > 0 ? ours_s / raw_s : 0.0;
    state.counters["ratio"] = ratio;
    state.counters["query_allocs"] = static_cast<double>(allocs);
    std::printf("physics raycast_all through our layer / raw Bullet (%d hits vs %d per batch): "
                "%.2f (goal <= 1.2), heap allocations in the queries: %lld\n",
                ours_hits, raw_hits, ratio, allocs);
}
BENCHMARK(BM_PhysicsRaycastAllRatio)->Iterations(1);

// A floor, 30 falling crates and four 4-wheel vehicles driving in circles.
void BM_PhysicsAllocsPerFrame(benchmark::State& state) {
    engine::VirtualClock clock;
    engine::Engine engine(&clock);
    physics::PhysicsSystem physics(engine);
    engine::Scene& scene = engine.active_scene();
    engine::SceneObject& ground = scene.create_object("floor");
    ground.transform().set_position({0, -0.5f, 0});
    ground.add_component<physics::BoxCollider>()->size = {1000, 1, 1000};
    for (int i = 0; i < 30; ++i) {
        engine::SceneObject& o = scene.create_object("crate");
        o.transform().set_position({-100.0f + static_cast<float>(i) * 3.0f, 1.0f, -100.0f});
        o.add_component<physics::BoxCollider>();
        o.add_component<physics::Rigidbody>();
    }
    for (int v = 0; v < 4; ++v) {
        engine::SceneObject& car = scene.create_object("car");
        car.transform().set_position({static_cast<float>(v) * 100.0f, 1.0f, 10.0f}); // circling, well apart
        car.add_component<physics::BoxCollider>()->size = {1.8f, 0.5f, 4.0f};
        auto* body = car.add_component<physics::Rigidbody>();
        body->mass = 1200;
        body->drag = 0.5f; // keeps the speed, and so the circle, steady
        for (int w = 0; w < 4; ++w) {
            engine::SceneObject& o = scene.create_object("wheel");
            o.transform().set_parent(&car.transform(), false);
            o.transform().set_local_position({w % 2 ? 0.9f : -0.9f, -0.1f, w < 2 ? 1.4f : -1.4f});
            auto* wheel = o.add_component<physics::WheelCollider>();
            wheel->motor_torque = w >= 2 ? 300.0f : 0.0f;
            wheel->steer_angle = w < 2 ? 15.0f : 0.0f;
        }
    }
    auto frame = [&] {
        clock.advance(1.0 / 60.0);
        engine.run_frame();
    };
    for (int i = 0; i < 600; ++i) frame(); // settle: crates asleep, cars circling
    // Counted around each frame only, leaving out the benchmark loop's own work.
    long long allocs = 0;
    for (auto _ : state) {
        const long long before = testsupport::allocation_count();
        frame();
        allocs += testsupport::allocation_count() - before;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PhysicsAllocsPerFrame);

} // namespace

// ---- 200 bodies of one collider each, settling and colliding on a floor ----

namespace {

constexpr int kBodies = 200;

engine::Vec3 body_start(int i) {
    return {static_cast<float>(i % 10) * 1.1f - 5.0f, 1.0f + static_cast<float>(i / 10) * 1.2f,
            static_cast<float>(i % 7) * 0.3f};
}

// Through our layer: an engine stepping one fixed step a frame.
struct LayerPile {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    physics::PhysicsSystem physics{engine};
    LayerPile() {
        engine.add_system(&physics);
        engine::SceneObject& floor = engine.active_scene().create_object("floor");
        floor.add_component<physics::BoxCollider>()->size = {40, 1, 40};
        floor.transform().set_position({0, -0.5f, 0});
        for (int i = 0; i < kBodies; ++i) {
            engine::SceneObject& o = engine.active_scene().create_object("body");
            o.transform().set_position(body_start(i));
            if (i % 2) o.add_component<physics::SphereCollider>();
            else o.add_component<physics::BoxCollider>();
            o.add_component<physics::Rigidbody>();
        }
        step();
    }
    ~LayerPile() {
        engine.reset_to_empty_scene("end");
        engine.remove_system(&physics);
    }
    // Not inlined, like RawPile::step: scripts/instruction_ratios reads both from callgrind.
    [[gnu::noinline]] void step() {
        clock.advance(0.02);
        engine.run_frame();
    }
};

// The same bodies and shapes on a Bullet world of our own, stepped the same way.
struct RawPile {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    btBoxShape floor_shape{btVector3(20, 0.5f, 20)};
    btBoxShape box{btVector3(0.5f, 0.5f, 0.5f)};
    btSphereShape sphere{0.5f};
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    RawPile() {
        world.setGravity(btVector3(0, -9.81f, 0));
        btRigidBody::btRigidBodyConstructionInfo floor_info(0, nullptr, &floor_shape);
        floor_info.m_startWorldTransform.setOrigin(btVector3(0, -0.5f, 0));
        bodies.push_back(std::make_unique<btRigidBody>(floor_info));
        world.addRigidBody(bodies.back().get());
        for (int i = 0; i < kBodies; ++i) {
            btCollisionShape* shape = i % 2 ? static_cast<btCollisionShape*>(&sphere) : &box;
            btVector3 inertia;
            shape->calculateLocalInertia(1.0f, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, shape, inertia);
            info.m_startWorldTransform.setOrigin(physics::to_bt(body_start(i)));
            bodies.push_back(std::make_unique<btRigidBody>(info));
            world.addRigidBody(bodies.back().get());
        }
        step();
    }
    ~RawPile() {
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
    [[gnu::noinline]] void step() { world.stepSimulation(0.02f, 0, 0.02f); }
};

// Interleaved in one run: settling is where the work is, so both piles start afresh
// together and are stepped turn about.
void BM_PhysicsStepRatio(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    double ours_s = 0, raw_s = 0;
    for (auto _ : state) {
        for (int pile = 0; pile < 3; ++pile) {
            LayerPile ours;
            RawPile raw;
            for (int step = 0; step < 150; ++step) {
                auto t0 = clock::now();
                ours.step();
                auto t1 = clock::now();
                raw.step();
                auto t2 = clock::now();
                ours_s += std::chrono::duration<double>(t1 - t0).count();
                raw_s += std::chrono::duration<double>(t2 - t1).count();
            }
        }
    }
    const double ratio = raw_s > 0 ? ours_s / raw_s : 0.0;
    state.counters["ratio"] = ratio;
    std::printf("physics step of %d one-collider bodies through our layer / raw Bullet: %.2f (goal <= 1.1)\n",
                kBodies, ratio);
}
BENCHMARK(BM_PhysicsStepRatio)->Iterations(1);

} // namespace
