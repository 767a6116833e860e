// Thirty soldiers in the NpcRange scene with perception, navigation and shooting, against
// the raw work of the same agents: a DetourCrowd of 30 agents given the same destinations
// and speeds, the same ray queries on raw Bullet (one all-hits sight ray per soldier per
// 0.3 s pass, one closest-hit ray per shot fired) and the same Bullet world step.
//
// Our side is the whole simulation frame (engine, routines, components, physics and
// navigation systems). The two sides run frame about frame and each is timed in the
// thread's CPU time (no hardware instruction counter here); the ratio is the goal's figure
// (at most 1.25). Heap allocations of our frames in steady state are counted too (goal 0).

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scratch_directory.h"
#include "ai/AI.h"
#include "platform/audio/synth_sounds.h"
#include "app/scene_catalogue.h"
#include "platform/device/data_directory.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/instantiate.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_world.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/npc_attack.h"
#include "platform/shooter/npc_damage.h"
#include "platform/shooter/player_controller.h"
#include "raw_rigs.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kSoldiers = 30;
constexpr double kStep = 1.0 / 60.0;
constexpr int kWarmUp = 360;
constexpr int kMeasured = 1200;

using benchrig::thread_seconds;

// NpcRange with 22 more soldiers: a line of the enemy on the north strip and a line of the
// third side across the huts from them, all hard to kill so the fight goes on.
struct Ours {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    physics::PhysicsSystem physics{engine};
    nav::NavigationSystem nav{engine};
    std::vector<AI*> soldiers;

    Ours() {
        audio::synth::register_stock_sounds(); // what the audio system does at start
        engine.add_system(&physics);
        engine.add_system(&nav);
        const auto assets = app::asset_root();
        engine::set_asset_root(assets);
        engine.set_build_scenes(app::build_scene_list(assets), engine::scene_file_source(assets));
        if (!engine.load_scene_now("NpcRange")) std::abort();
        for (int i = 0; i < 11; ++i)
            add({-36.0f + 2.0f * static_cast<float>(i), 0, 30}, 180, 2, "templates/enemy_soldier.json");
        add({-14.0f, 0, 30}, 180, 2, "templates/enemy_patrol.json");
        for (int i = 0; i < 10; ++i)
            add({-35.0f + 2.0f * static_cast<float>(i), 0, 12}, 0, 3, i % 2 ? "templates/enemy_patrol.json"
                                                                          : "templates/enemy_soldier.json");
        frame();
        for (AI* a : engine.find_components<AI>()) soldiers.push_back(a);
        if (soldiers.size() != kSoldiers) {
            std::fprintf(stderr, "soldier bench: %zu soldiers, not %d\n", soldiers.size(), kSoldiers);
            std::abort();
        }
        for (AI* a : soldiers) a->object().get_component<shooter::NpcDamage>()->hitPoints = 1e9f;
        auto* player = engine::find_component<shooter::PlayerController>();
        if (!player) std::abort();
        player->invulnerable = true;
    }
    ~Ours() {
        engine.reset_to_empty_scene("Shutdown");
        engine.remove_system(&nav);
        engine.remove_system(&physics);
    }
    void add(engine::Vec3 at, float yaw, int faction, const char* path) {
        engine::SceneObject* o = engine::instantiate(engine::TemplateRef{path}, at, engine::Quat::euler(0, yaw, 0));
        if (AI* a = o ? o->get_component<AI>() : nullptr) a->factionNum = faction;
    }
    void frame() {
        clock.advance(kStep);
        engine.run_frame();
    }
    int shots() const {
        int n = 0;
        for (AI* a : soldiers) n += a->object().get_component<shooter::NpcAttack>()->shotsFired;
        return n;
    }
};

// The same agents and rays the raw way, and the same Bullet world stepped.
struct Raw {
    benchrig::RawSoldiers soldiers;
    btDiscreteDynamicsWorld& world;
    double physics_time = 0.0;

    explicit Raw(Ours& o)
        : soldiers(o.soldiers, *o.nav.world(), *o.physics.impl().world), world(*o.physics.impl().world) {}

    void frame(int shots) {
        soldiers.frame(shots, static_cast<float>(kStep));
        // The same fixed 0.02 s steps our physics system takes.
        physics_time += kStep;
        while (physics_time >= 0.02) {
            world.stepSimulation(0.02f, 0, 0.02f);
            physics_time -= 0.02;
        }
    }
};

void BM_SoldiersVsRawCrowdAndRays(benchmark::State& state) {
    benchrig::ScratchDirectory scratch("soldier-bench");
    device::set_data_directory(scratch.path);
    double ours_s = 0, raw_s = 0;
    long long allocations = 0;
    int shots = 0;
    for (auto _ : state) {
        Ours ours;
        for (int i = 0; i < kWarmUp; ++i) ours.frame();
        Raw raw(ours);
        for (int i = 0; i < 60; ++i) raw.frame(0); // its pools and paths settle too
        for (int i = 0; i < kMeasured; ++i) {
            const int before = ours.shots();
            const long long allocs = testsupport::allocation_count();
            const double t0 = thread_seconds();
            ours.frame();
            const double t1 = thread_seconds();
            allocations += testsupport::allocation_count() - allocs;
            const int fired = ours.shots() - before;
            shots += fired;
            const double t2 = thread_seconds();
            raw.frame(fired);
            const double t3 = thread_seconds();
            ours_s += t1 - t0;
            raw_s += t3 - t2;
        }
    }
    const double ratio = raw_s > 0 ? ours_s / raw_s : 0.0;
    const double frames = static_cast<double>(state.iterations()) * kMeasured;
    state.counters["ratio"] = ratio;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["shots_per_frame"] = static_cast<double>(shots) / frames;
    std::printf("%d soldiers in NpcRange / raw DetourCrowd + raw Bullet rays: %.2f (goal <= 1.25), "
                "%.3f allocations a frame (goal 0), %.2f shots a frame\n",
                kSoldiers, ratio, static_cast<double>(allocations) / frames, static_cast<double>(shots) / frames);
    device::set_data_directory({});
}
BENCHMARK(BM_SoldiersVsRawCrowdAndRays)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
