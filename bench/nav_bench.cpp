// Navigation costs: 200 agents moved through our layer (the navigation system's frame,
// which also places every object) against the same crowd driven by raw DetourCrowd calls,
// and the bake of a 200 m square ground with a few boxes.
//
// BM_NavAgentsVsRawCrowd runs both in alternating blocks and reports their ratio as the
// counter "ratio" (goal: at most 1.2).

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "scratch_directory.h"
#include "platform/device/data_directory.h"
#include "platform/engine/engine.h"
#include "platform/nav/mesh_baker.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_world.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/colliders.h"

namespace {

constexpr int kAgents = 200;
constexpr float kStep = 1.0f / 60.0f;
// A leg lasts 300 / 60 = 5 simulated seconds. Keep this a multiple of 10: BM_NavAgentsVsRawCrowd
// advances in blocks of a tenth of a leg and tests for the exact end of one.
constexpr int kFramesPerLeg = 300; // then every agent turns back

void use_scratch_data_directory() {
    // Static, so every rig built in the process shares the one directory; an empty path falls back
    // to the working directory.
    static benchrig::ScratchDirectory dir("nav-bench");
    device::set_data_directory(dir.path.empty() ? std::filesystem::current_path() : dir.path);
}

engine::Vec3 start_of(int i) {
    // Rows of 20, 3 m apart in x and 2 m in z: agent 25 starts at x = -15, z = -18.
    return {-30.0f + 3.0f * static_cast<float>(i % 20), 0.0f, -20.0f + 2.0f * static_cast<float>(i / 20)};
}
engine::Vec3 goal_of(int i, int leg) {
    engine::Vec3 s = start_of(i);
    // Even legs mirror x and add 25 m to z, so agent 0 walks from (-30, -20) to (30, 5). Every
    // path crosses z = 0, where the boxes stand, and the mirrored x makes agents cross each other.
    // Odd legs lead back to the start.
    return leg % 2 == 0 ? engine::Vec3{-s.x, 0.0f, s.z + 25.0f} : s;
}

void add_box(engine::Scene& scene, engine::Vec3 center, engine::Vec3 size) {
    engine::SceneObject& o = scene.create_object("box");
    o.transform().set_position(center);
    auto* c = o.add_component<physics::BoxCollider>();
    c->size = size;
    c->navigation_static = true;
}

// An engine with a baked 100 m ground, a few obstacles and 200 agents.
struct Rig {
    // The order of these members matters: the engine takes the clock's address and the navigation
    // system takes the engine, and destruction runs in reverse.
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    nav::NavigationSystem nav_system{engine};
    std::vector<nav::NavAgent*> agents;

    Rig() {
        use_scratch_data_directory();
        engine::Scene& scene = engine.active_scene();
        // Centred half its height down, so the walking surface is y = 0.
        add_box(scene, {0, -0.5f, 0}, {100, 1, 100});
        // Box centres at x = -24, -8, 8 and 24, each 6 m wide, leave 10 m gaps to walk through.
        for (int i = 0; i < 4; ++i) add_box(scene, {-24.0f + 16.0f * static_cast<float>(i), 1, 0}, {6, 2, 2});
        for (int i = 0; i < kAgents; ++i) {
            engine::SceneObject& o = scene.create_object("agent");
            o.transform().set_position(start_of(i));
            agents.push_back(o.add_component<nav::NavAgent>());
        }
        frame(); // bakes and attaches
        order(0);
    }
    void order(int leg) {
        for (int i = 0; i < kAgents; ++i) agents[static_cast<std::size_t>(i)]->set_destination(goal_of(i, leg));
    }
    void frame() {
        clock.advance(kStep);
        engine.run_frame();
    }
};

// The same agents in a crowd of their own on the rig's mesh, driven directly.
struct RawCrowd {
    dtCrowd* crowd = dtAllocCrowd();
    // Borrowed from the rig, which must outlive this crowd and have run its first frame.
    nav::NavWorld& world;

    explicit RawCrowd(Rig& rig) : world(*rig.nav_system.world()) {
        // Room for 512 agents of up to 2 m radius; the crowd works on the rig's mesh, not a copy.
        crowd->init(512, 2.0f, &world.mesh());
        dtCrowdAgentParams p{};
        p.radius = 0.5f;
        p.height = 2.0f;
        p.maxAcceleration = 8.0f;
        p.maxSpeed = 3.5f;
        // Ranges scale with the radius: 6 m for neighbours, 15 m for path optimization.
        p.collisionQueryRange = p.radius * 12.0f;
        p.pathOptimizationRange = p.radius * 30.0f;
        p.separationWeight = 2.0f;
        p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                        DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
        for (int i = 0; i < kAgents; ++i) {
            engine::Vec3 s = start_of(i);
            float pos[3] = {s.x, s.y, s.z};
            // A new crowd fills its slots in order, so agent i gets index i, which order() relies
            // on.
            crowd->addAgent(pos, &p);
        }
        order(0);
    }
    ~RawCrowd() { dtFreeCrowd(crowd); }
    void order(int leg) {
        for (int i = 0; i < kAgents; ++i) {
            engine::Vec3 g;
            // Detour wants a polygon and a point on it, so the goal is first looked up on the
            // mesh.
            dtPolyRef ref = world.nearest_polygon(goal_of(i, leg), {4, 4, 4}, g);
            float pos[3] = {g.x, g.y, g.z};
            crowd->requestMoveTarget(i, ref, pos);
        }
    }
    void frame() { crowd->update(kStep, nullptr); }
};

void BM_NavAgents200(benchmark::State& state) {
    Rig rig;
    int frames = 0;
    for (auto _ : state) {
        rig.frame();
        // Leg 0 was ordered by the constructor; frame 300 orders leg 1, the way back, and frame
        // 600 leg 2.
        if (++frames % kFramesPerLeg == 0) rig.order(frames / kFramesPerLeg);
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_NavAgents200);

void BM_RawCrowd200(benchmark::State& state) {
    // Only supplies the mesh here; its own agents stay still during the timed loop.
    Rig rig;
    RawCrowd raw(rig);
    int frames = 0;
    for (auto _ : state) {
        raw.frame();
        if (++frames % kFramesPerLeg == 0) raw.order(frames / kFramesPerLeg);
    }
    state.SetItemsProcessed(state.iterations() * kAgents);
}
BENCHMARK(BM_RawCrowd200);

// Both over the same legs of the walk, alternating, so the ratio compares like with like.
void BM_NavAgentsVsRawCrowd(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    Rig rig;
    RawCrowd raw(rig);
    double ours = 0.0, theirs = 0.0;
    int frames = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        // Blocks of 30 frames, so ten iterations make one leg.
        for (int i = 0; i < kFramesPerLeg / 10; ++i) rig.frame();
        auto t1 = Clock::now();
        for (int i = 0; i < kFramesPerLeg / 10; ++i) raw.frame();
        auto t2 = Clock::now();
        ours += std::chrono::duration<double>(t1 - t0).count();
        theirs += std::chrono::duration<double>(t2 - t1).count();
        frames += kFramesPerLeg / 10;
        // New orders go to both sides at the same frame, after t2, so their cost stays out of the
        // ratio.
        if (frames % kFramesPerLeg == 0) {
            rig.order(frames / kFramesPerLeg);
            raw.order(frames / kFramesPerLeg);
        }
    }
    state.counters["ratio"] = theirs > 0.0 ? ours / theirs : 0.0;
}
BENCHMARK(BM_NavAgentsVsRawCrowd)->Unit(benchmark::kMillisecond);

void BM_BakeGround200m(benchmark::State& state) {
    nav::NavGeometry geometry;
    engine::Mat4 identity;
    geometry.add_box(identity, {0, -0.5f, 0}, {200, 1, 200});
    for (int i = 0; i < 6; ++i)
        geometry.add_box(identity, {-50.0f + 20.0f * static_cast<float>(i), 1, 10.0f * static_cast<float>(i % 3)},
                         {4, 2, 4});
    nav::BakeSettings settings;
    for (auto _ : state) {
        nav::BakedMesh mesh = nav::bake_mesh(geometry, settings);
        // Keeps the compiler from discarding a bake whose result is otherwise unused.
        benchmark::DoNotOptimize(mesh.tiles.data());
    }
}
BENCHMARK(BM_BakeGround200m)->Unit(benchmark::kMillisecond);

} // namespace
