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
#include "support/allocation_counter.h"

namespace {

constexpr int kSoldiers = 30;
constexpr double kStep = 1.0 / 60.0;
constexpr int kPassFrames = 18; // 0.3 s
constexpr int kWarmUp = 360;
constexpr int kMeasured = 1200;

double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

struct Scratch {
    std::filesystem::path path;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "ironconvoy-soldier-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        if (!path.empty()) std::filesystem::remove_all(path, ignored);
    }
};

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

struct AllHits : btCollisionWorld::RayResultCallback {
    std::array<const btCollisionObject*, 16> hits{};
    int count = 0;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        if (count < static_cast<int>(hits.size())) hits[static_cast<std::size_t>(count++)] = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

// The same agents on a DetourCrowd of their own, the same rays on the scene's Bullet world.
struct Raw {
    Ours& ours;
    dtCrowd* crowd = dtAllocCrowd();
    btDiscreteDynamicsWorld& world;
    std::vector<engine::Vec3> destinations;
    std::vector<float> speeds;
    double physics_time = 0.0;
    int frames = 0;

    explicit Raw(Ours& o) : ours(o), world(*o.physics.impl().world) {
        crowd->init(kSoldiers + 8, 0.4f, &ours.nav.world()->mesh());
        for (AI* a : ours.soldiers) {
            const nav::NavAgent* agent = a->agent.get();
            dtCrowdAgentParams p{};
            p.radius = agent->radius;
            p.height = agent->height;
            p.maxAcceleration = agent->acceleration;
            p.maxSpeed = agent->speed;
            p.collisionQueryRange = p.radius * 12.0f;
            p.pathOptimizationRange = p.radius * 30.0f;
            p.separationWeight = 2.0f;
            p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                            DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
            const engine::Vec3 s = a->transform().position();
            const float pos[3] = {s.x, s.y, s.z};
            crowd->addAgent(pos, &p);
            destinations.push_back({1e9f, 0, 0});
            speeds.push_back(-1.0f);
        }
    }
    ~Raw() { dtFreeCrowd(crowd); }

    // What our frame asked for, done the raw way.
    void frame(int shots) {
        for (int i = 0; i < kSoldiers; ++i) {
            const AI* a = ours.soldiers[static_cast<std::size_t>(i)];
            const nav::NavAgent* agent = a->agent.get();
            const float speed = agent->is_stopped ? 0.0f : agent->speed;
            if (speed != speeds[static_cast<std::size_t>(i)]) {
                dtCrowdAgentParams p = crowd->getAgent(i)->params;
                p.maxSpeed = speed;
                crowd->updateAgentParameters(i, &p);
                speeds[static_cast<std::size_t>(i)] = speed;
            }
            const engine::Vec3 d = agent->destination();
            if (d.x != destinations[static_cast<std::size_t>(i)].x || d.z != destinations[static_cast<std::size_t>(i)].z) {
                engine::Vec3 g;
                const dtPolyRef ref = ours.nav.world()->nearest_polygon(d, {2, 4, 2}, g);
                const float pos[3] = {g.x, g.y, g.z};
                crowd->requestMoveTarget(i, ref, pos);
                destinations[static_cast<std::size_t>(i)] = d;
            }
            if ((frames + i * 7) % kPassFrames == 0) {
                const engine::Vec3 eye = a->transform().position() + engine::Vec3{0, a->eyeHeight, 0};
                const engine::Vec3 to = a->target ? a->target->transform().position() + engine::Vec3{0, a->targetEyeHeight, 0}
                                                  : eye + a->transform().forward() * a->attackRange;
                AllHits cb;
                cb.m_collisionFilterMask = static_cast<int>(a->searchMask);
                world.rayTest(physics::to_bt(eye), physics::to_bt(to), cb);
                benchmark::DoNotOptimize(cb.count);
            }
        }
        for (int s = 0; s < shots; ++s) {
            const AI* a = ours.soldiers[static_cast<std::size_t>(s % kSoldiers)];
            const engine::Vec3 from = a->transform().position() + engine::Vec3{0, 1.4f, 0};
            btCollisionWorld::ClosestRayResultCallback cb(physics::to_bt(from), physics::to_bt(from + a->transform().forward() * 80.0f));
            world.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
            benchmark::DoNotOptimize(cb.m_closestHitFraction);
        }
        crowd->update(static_cast<float>(kStep), nullptr);
        // The same fixed 0.02 s steps our physics system takes.
        physics_time += kStep;
        while (physics_time >= 0.02) {
            world.stepSimulation(0.02f, 0, 0.02f);
            physics_time -= 0.02;
        }
        ++frames;
    }
};

void BM_SoldiersVsRawCrowdAndRays(benchmark::State& state) {
    Scratch scratch;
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
