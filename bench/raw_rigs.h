#pragma once
// What the simulation benchmarks measure our frames against: the same agents on a DetourCrowd
// of their own with the same sight and shot rays on raw Bullet (the soldier and level
// benchmarks share it), and the cost counter both sides are read with.

#include <benchmark/benchmark.h>

#include <DetourCrowd.h>
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <ctime>
#include <vector>

#include "ai/AI.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_agent.h"
#include "platform/nav/nav_world.h"
#include "platform/physics/bullet_world.h"
#include "platform/shooter/npc_attack.h"

namespace benchrig {

inline double thread_seconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// The calling thread's user-space instructions when the kernel lets the counter open (a
// steadier figure on a loaded machine), else its CPU time. Read both sides with one.
class SimulationCost {
public:
    SimulationCost() {
        perf_event_attr attr{};
        attr.type = PERF_TYPE_HARDWARE;
        attr.size = sizeof(attr);
        attr.config = PERF_COUNT_HW_INSTRUCTIONS;
        attr.exclude_kernel = 1;
        attr.exclude_hv = 1;
        fd_ = static_cast<int>(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
        if (fd_ >= 0 && (ioctl(fd_, PERF_EVENT_IOC_ENABLE, 0) != 0 || now() <= 0.0)) {
            close(fd_);
            fd_ = -1;
        }
    }
    ~SimulationCost() {
        if (fd_ >= 0) close(fd_);
    }
    SimulationCost(const SimulationCost&) = delete;
    SimulationCost& operator=(const SimulationCost&) = delete;
    bool instructions() const { return fd_ >= 0; }
    const char* unit() const { return fd_ >= 0 ? "instructions" : "thread CPU time (no instruction counter here)"; }
    double now() const {
        if (fd_ < 0) return thread_seconds();
        std::uint64_t n = 0;
        return read(fd_, &n, sizeof(n)) == static_cast<ssize_t>(sizeof(n)) ? static_cast<double>(n) : 0.0;
    }

private:
    int fd_ = -1;
};

struct AllHits : btCollisionWorld::RayResultCallback {
    std::array<const btCollisionObject*, 16> hits{};
    int count = 0;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool) override {
        if (count < static_cast<int>(hits.size())) hits[static_cast<std::size_t>(count++)] = r.m_collisionObject;
        return m_closestHitFraction;
    }
};

// Our soldiers' agents on a DetourCrowd of their own, given the destinations and speeds our
// frame gave them, and their rays cast on `rays`: one all-hits sight ray per soldier per
// perception pass (0.3 s), one closest-hit ray per shot fired.
struct RawSoldiers {
    static constexpr int kPassFrames = 18; // 0.3 s at 60 frames a second
    std::vector<AI*> soldiers;
    nav::NavWorld& nav;
    btCollisionWorld& rays;
    dtCrowd* crowd = dtAllocCrowd();
    std::vector<engine::Vec3> destinations;
    std::vector<float> speeds;
    int frames = 0;

    RawSoldiers(std::vector<AI*> of, nav::NavWorld& mesh, btCollisionWorld& world)
        : soldiers(std::move(of)), nav(mesh), rays(world) {
        crowd->init(static_cast<int>(soldiers.size()) + 8, 0.4f, &nav.mesh());
        for (AI* a : soldiers) {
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
    ~RawSoldiers() { dtFreeCrowd(crowd); }
    RawSoldiers(const RawSoldiers&) = delete;
    RawSoldiers& operator=(const RawSoldiers&) = delete;

    int shots() const {
        int n = 0;
        for (AI* a : soldiers) n += a->object().get_component<shooter::NpcAttack>()->shotsFired;
        return n;
    }

    // What our frame asked of the agents and rays, done the raw way.
    void frame(int shots_fired, float dt) {
        const int count = static_cast<int>(soldiers.size());
        for (int i = 0; i < count; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            const AI* a = soldiers[k];
            const nav::NavAgent* agent = a->agent.get();
            const float speed = agent->is_stopped ? 0.0f : agent->speed;
            if (speed != speeds[k]) {
                dtCrowdAgentParams p = crowd->getAgent(i)->params;
                p.maxSpeed = speed;
                crowd->updateAgentParameters(i, &p);
                speeds[k] = speed;
            }
            const engine::Vec3 d = agent->destination();
            if (d.x != destinations[k].x || d.z != destinations[k].z) {
                engine::Vec3 g;
                const dtPolyRef ref = nav.nearest_polygon(d, {2, 4, 2}, g);
                const float pos[3] = {g.x, g.y, g.z};
                crowd->requestMoveTarget(i, ref, pos);
                destinations[k] = d;
            }
            if ((frames + i * 7) % kPassFrames == 0) {
                const engine::Vec3 eye = a->transform().position() + engine::Vec3{0, a->eyeHeight, 0};
                const engine::Vec3 to = a->target ? a->target->transform().position() + engine::Vec3{0, a->targetEyeHeight, 0}
                                                  : eye + a->transform().forward() * a->attackRange;
                AllHits cb;
                cb.m_collisionFilterMask = static_cast<int>(a->searchMask);
                rays.rayTest(physics::to_bt(eye), physics::to_bt(to), cb);
                benchmark::DoNotOptimize(cb.count);
            }
        }
        for (int s = 0; s < shots_fired && count > 0; ++s) {
            const AI* a = soldiers[static_cast<std::size_t>(s % count)];
            const engine::Vec3 from = a->transform().position() + engine::Vec3{0, 1.4f, 0};
            btCollisionWorld::ClosestRayResultCallback cb(physics::to_bt(from), physics::to_bt(from + a->transform().forward() * 80.0f));
            rays.rayTest(cb.m_rayFromWorld, cb.m_rayToWorld, cb);
            benchmark::DoNotOptimize(cb.m_closestHitFraction);
        }
        crowd->update(dt, nullptr);
        ++frames;
    }
};

} // namespace benchrig
