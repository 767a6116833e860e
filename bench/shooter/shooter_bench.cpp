// The shooter kit in the FiringRange scene: a hitscan shot through the kit against the same
// ray cast on raw Bullet, and heap allocations per frame with the player walking, turning
// and firing while every system runs (input, physics, navigation, animation, audio, render
// when a window can open, UI). Ratios within one run; nothing is timed against a constant.
//
// Its own executable, so that it can count every allocation of its process at malloc
// (Bullet allocates through malloc, the rest through operator new, which ends there too).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/platform_systems.h"
#include "app/scene_catalogue.h"
#include "platform/audio/synth_sounds.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_system.h"
#include "platform/render/window.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"

#include "../counting_malloc.h"

namespace {
std::atomic<long long>& g_mallocs = counting_malloc::count;
}

namespace {

using engine::Quat;
using engine::Vec3;

// The FiringRange scene in an engine with the platform's systems.
struct RangeRun {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    std::unique_ptr<app::PlatformSystems> systems;
    shooter::WeaponInventory* inventory = nullptr;
    shooter::Weapon* weapon = nullptr;
    engine::SceneObject* camera = nullptr;

    explicit RangeRun(render::Window* window) {
        systems = std::make_unique<app::PlatformSystems>(engine, window);
        const auto assets = app::asset_root();
        engine::set_asset_root(assets);
        engine.set_build_scenes(app::build_scene_list(assets), engine::scene_file_source(assets));
        if (!engine.load_scene_now("FiringRange")) std::abort();
        frames(30);
        inventory = engine::find_component<shooter::WeaponInventory>();
        camera = engine.find("Main Camera");
        if (!inventory || !camera) std::abort();
        inventory->select_weapon(4); // the rifle
        frames(40);
        weapon = inventory->current_weapon();
    }
    ~RangeRun() { engine.reset_to_empty_scene("Shutdown"); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock.advance(1.0 / 60.0);
            engine.run_frame();
            if (window_) window_->swap();
        }
    }
    render::Window* window_ = nullptr;
};

constexpr int kShots = 256;

// Camera turns across the lane: walls, cover, targets and sky.
std::vector<Quat> aim_turns() {
    std::vector<Quat> out;
    for (int i = 0; i < kShots; ++i)
        out.push_back(Quat::euler(-8.0f + 12.0f * static_cast<float>(i % 16) / 15.0f,
                                  -60.0f + 120.0f * static_cast<float>(i / 16) / 15.0f, 0.0f));
    return out;
}

void BM_ShooterHitscanVsRawBullet(benchmark::State& state) {
    using clock = std::chrono::steady_clock;
    RangeRun run(nullptr);
    shooter::Weapon& w = *run.weapon;
    w.fire_rate = 0.0f; // no rate limit: every call is a shot
    w.hip_spread = w.spread_per_shot = 0.0f;
    w.recoil_pitch = w.recoil_yaw = 0.0f;
    w.magazine_size = 1 << 30;
    const std::vector<Quat> turns = aim_turns();
    // The rays the kit will cast, for Bullet to cast the same.
    std::vector<btVector3> from(kShots), to(kShots);
    for (int i = 0; i < kShots; ++i) {
        run.camera->transform().set_rotation(turns[static_cast<std::size_t>(i)]);
        const Vec3 o = run.inventory->aim_position(), d = run.inventory->aim_direction();
        from[static_cast<std::size_t>(i)] = physics::to_bt(o);
        to[static_cast<std::size_t>(i)] = physics::to_bt(o + d * w.range);
    }
    btCollisionWorld& world = *physics::current_world()->impl().world;
    auto kit = [&] {
        int hits = 0;
        for (int i = 0; i < kShots; ++i) {
            run.camera->transform().set_rotation(turns[static_cast<std::size_t>(i)]);
            w.ammo = 1000;
            hits += w.fire(*run.inventory, false) ? 1 : 0;
        }
        return hits;
    };
    auto raw = [&] {
        int hits = 0;
        for (int i = 0; i < kShots; ++i) {
            run.camera->transform().set_rotation(turns[static_cast<std::size_t>(i)]);
            btCollisionWorld::ClosestRayResultCallback cb(from[static_cast<std::size_t>(i)], to[static_cast<std::size_t>(i)]);
            world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
            hits += cb.hasHit() ? 1 : 0;
        }
        return hits;
    };
    kit();
    raw(); // warm: Bullet grows its stacks, the effect pools fill
    // Interleaved rounds, and the median of their ratios: a shared machine's load spikes
    // hit single rounds, not the middle of the spread.
    std::vector<double> ratios;
    long long allocs = 0;
    for (auto _ : state) {
        for (int round = 0; round < 200; ++round) {
            const auto t0 = clock::now();
            const long long before = g_mallocs.load();
            benchmark::DoNotOptimize(kit());
            allocs += g_mallocs.load() - before;
            const auto t1 = clock::now();
            benchmark::DoNotOptimize(raw());
            const auto t2 = clock::now();
            const double raw_s = std::chrono::duration<double>(t2 - t1).count();
            if (raw_s > 0) ratios.push_back(std::chrono::duration<double>(t1 - t0).count() / raw_s);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    const double ratio = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.counters["ratio"] = ratio;
    std::printf("hitscan shot through the kit / the same ray on raw Bullet (median of %zu rounds): %.2f (goal <= 1.1), "
                "heap allocations in %d shots: %lld\n",
                ratios.size(), ratio, kShots * 200, allocs);
}
BENCHMARK(BM_ShooterHitscanVsRawBullet)->Iterations(1);

// The player walks in a circle and fires the rifle, reloading as it empties.
void BM_ShooterAllocsPerFrame(benchmark::State& state) {
    render::Window window;
    render::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    const bool windowed = window.open(settings);
    RangeRun run(windowed ? &window : nullptr);
    run.window_ = windowed ? &window : nullptr;
    input::set_scripted_axis("Vertical", 1.0f);
    input::set_scripted_axis("Mouse X", 0.6f);
    input::set_scripted_button("Fire1", true);
    run.frames(240); // two magazines and a reload: pools, batches and voices settle
    long long allocs = 0, frames = 0;
    for (auto _ : state) {
        for (int i = 0; i < 300; ++i) {
            const long long before = g_mallocs.load();
            run.frames(1);
            allocs += g_mallocs.load() - before;
            ++frames;
            // Keep it firing: the reserve would run dry after a few magazines.
            if (run.weapon->reserve < 60) run.weapon->reserve = run.weapon->max_reserve;
        }
    }
    input::clear_scripted_input();
    const double per_frame = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] = per_frame;
    std::printf("heap allocations per frame, player walking and firing in FiringRange (%s): %.2f (goal 0)\n",
                windowed ? "every system, rendered" : "headless: no window could open", per_frame);
}
BENCHMARK(BM_ShooterAllocsPerFrame)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
