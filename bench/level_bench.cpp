// A level as it is played: "GamePlay" at level 4 (guards and patrols in the town, the bus at
// the base) with the player driving the bus out of the gate and up the hill road, every
// platform system running but the window (input, ads, physics, navigation, animation, audio
// on the silent device, UI), against the same simulation done directly on the libraries:
//  - the scene's bodies copied into a Bullet world of their own (the same shapes, masses,
//    poses and filters), stepped at the same fixed steps;
//  - the bus on Bullet's raycast vehicle with our wheels' mounts, springs, motor, brake and
//    steering of each step;
//  - the soldiers' agents on a DetourCrowd and their sight and shot rays (raw_rigs.h).
// Each side is read with the thread's instruction counter, or its CPU time where the
// counter cannot open; the frames interleave. Goal: ours ÷ raw at most 1.25, and no heap
// allocation in a frame of ours (the frame's own thread: the mixer and the ad worker
// allocate at moments of their own).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scratch_directory.h"
#include "ai/AI.h"
#include "app/platform_systems.h"
#include "app/scene_catalogue.h"
#include "frontend/FrontEndSounds.h"
#include "core/GameManager.h"
#include "level/LevelBriefing.h"
#include "platform/audio/synth_sounds.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/nav/navigation_system.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "raw_rigs.h"
#include "support/allocation_counter.h"
#include "vehicles/VehicleDoor.h"
#include "vehicles/VehicleSounds.h"

namespace {

constexpr int kLevel = 4;
constexpr double kStep = 1.0 / 60.0;
constexpr int kOpening = 8 * 60; // the briefing and the first start's landing
constexpr int kDriveIn = 240;    // the bus under way, pools and paths settled
constexpr int kMeasured = 1200;

// The game's side: the executable's systems over the level, the bus driven by the player.
struct Ours {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    std::unique_ptr<app::PlatformSystems> systems;
    physics::PhysicsSystem* physics = nullptr;
    nav::NavigationSystem* nav = nullptr;
    physics::Rigidbody* bus = nullptr;
    std::vector<physics::WheelCollider*> wheels;
    std::vector<AI*> soldiers;
    std::string failure;

    Ours() {
        audio::synth::register_stock_sounds();
        RegisterFrontEndSounds();
        RegisterVehicleSounds();
        device::set_headless(true);
        device::preferences().set_int("GDPR", 1); // a returning player: no privacy question
        device::preferences().set_int("Currentlevel", kLevel);
        GameManager::Instance().CurrentLevel = kLevel;
        systems = std::make_unique<app::PlatformSystems>(engine, nullptr);
        const auto assets = app::asset_root();
        engine::set_asset_root(assets);
        engine.set_build_scenes(app::build_scene_list(assets), engine::scene_file_source(assets));
        {
            engine::LogCapture quiet;
            if (!engine.load_scene_now("GamePlay")) {
                failure = "GamePlay did not load";
                return;
            }
            for (int i = 0; i < 30; ++i) frame();
            if (auto* briefing = engine::find_component<LevelBriefing>()) briefing->Skip();
            for (int i = 0; i < kOpening; ++i) frame();
        }
        engine::SceneObject* bus_object = engine.find("Bus");
        VehicleDoor* door = bus_object ? bus_object->get_component<VehicleDoor>() : nullptr;
        if (!door) {
            failure = "no bus in the level";
            return;
        }
        door->get_in();
        bus = bus_object->get_component<physics::Rigidbody>();
        for (int i = 0; i < kDriveIn; ++i) {
            drive();
            frame();
        }
        physics = physics::current_world();
        nav = nav::NavigationSystem::current();
        for (physics::WheelCollider* w : engine.find_components<physics::WheelCollider>())
            if (w->active_and_enabled() && w->attached_rigidbody() == bus) wheels.push_back(w);
        for (AI* a : engine.find_components<AI>())
            if (a->active_and_enabled()) soldiers.push_back(a);
        if (!physics || !nav || !nav->world() || !bus || !bus->handle() || !bus->handle()->body)
            failure = "the level's physics, navigation or bus is missing";
        else if (wheels.size() != 4 || soldiers.empty())
            failure = std::to_string(wheels.size()) + " bus wheels and " + std::to_string(soldiers.size()) +
                      " soldiers (want 4 and some)";
    }
    ~Ours() {
        input::clear_scripted_input();
        engine.reset_to_empty_scene("Shutdown");
        systems.reset();
        GameManager::ResetForTests();
    }
    void frame() {
        clock.advance(kStep);
        engine.run_frame();
    }
    // The driver: out of the gate and up the hill road, key point by key point, at a bus's
    // pace (the scripted axes a player's keys would give).
    void drive() {
        static constexpr engine::Vec2 kRoad[] = {{0, 34}, {0, 80}, {22, 140}, {42, 205}, {30, 265}, {8, 320},
                                                 {-22, 375}, {-30, 430}, {-12, 480}, {0, 520}};
        const engine::Vec3 at = bus->position();
        const engine::Vec3 forward = bus->transform().forward();
        while (next_key < std::size(kRoad) - 1 &&
               (engine::Vec2{kRoad[next_key].x - at.x, kRoad[next_key].y - at.z}).length() < 10.0f)
            ++next_key;
        engine::Vec2 to{kRoad[next_key].x - at.x, kRoad[next_key].y - at.z};
        to = to * (1.0f / std::max(to.length(), 0.01f));
        const float right = forward.z * to.x - forward.x * to.y; // > 0: the point lies to the right
        input::set_scripted_axis("Horizontal", std::clamp(right * 2.0f, -1.0f, 1.0f));
        input::set_scripted_axis("Vertical", speed() < 11.0f ? 1.0f : 0.0f);
    }
    std::size_t next_key = 0;
    float speed() const { return bus ? bus->velocity().length() : 0.0f; }
};

// Bullet's group and mask test, with pairs of two static objects left out (as any static
// world on Bullet is set up: they never move, so nothing between them is worth a test).
struct SkipStaticPairs : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
        const auto* oa = static_cast<const btCollisionObject*>(a->m_clientObject);
        const auto* ob = static_cast<const btCollisionObject*>(b->m_clientObject);
        if (oa->isStaticObject() && ob->isStaticObject()) return false;
        return (a->m_collisionFilterGroup & b->m_collisionFilterMask) && (b->m_collisionFilterGroup & a->m_collisionFilterMask);
    }
};

// The scene's bodies in a Bullet world of their own, the bus on a raycast vehicle.
struct RawWorld {
    SkipStaticPairs skip_static_pairs;
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    btRigidBody* chassis = nullptr;
    btRaycastVehicle::btVehicleTuning tuning;
    btDefaultVehicleRaycaster raycaster{&world};
    std::unique_ptr<btRaycastVehicle> vehicle;
    std::vector<physics::WheelCollider*> wheels;
    double physics_time = 0.0;
    float fixed_dt = 0.02f;

    RawWorld(Ours& ours, float fixed) : wheels(ours.wheels), fixed_dt(fixed) {
        btDiscreteDynamicsWorld& scene = *ours.physics->impl().world;
        world.setGravity(scene.getGravity());
        world.getPairCache()->setOverlapFilterCallback(&skip_static_pairs);
        const btRigidBody* bus = ours.bus->handle()->body.get();
        for (int i = 0; i < scene.getNumCollisionObjects(); ++i) {
            const btCollisionObject* o = scene.getCollisionObjectArray()[i];
            const btBroadphaseProxy* proxy = o->getBroadphaseHandle();
            const int group = proxy ? proxy->m_collisionFilterGroup : 1;
            const int mask = proxy ? proxy->m_collisionFilterMask : -1;
            const btRigidBody* body = btRigidBody::upcast(o);
            if (body && body->getInvMass() > 0) {
                const btScalar mass = 1 / body->getInvMass();
                btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, const_cast<btCollisionShape*>(body->getCollisionShape()),
                                                              body->getLocalInertia());
                info.m_startWorldTransform = body->getWorldTransform();
                info.m_linearDamping = body->getLinearDamping();
                info.m_angularDamping = body->getAngularDamping();
                info.m_friction = body->getFriction();
                info.m_restitution = body->getRestitution();
                auto copy = std::make_unique<btRigidBody>(info);
                copy->setLinearVelocity(body->getLinearVelocity());
                copy->setAngularVelocity(body->getAngularVelocity());
                copy->setActivationState(body->getActivationState());
                world.addRigidBody(copy.get(), group, mask);
                if (body == bus) chassis = copy.get();
                objects.push_back(std::move(copy));
            } else {
                auto copy = std::make_unique<btCollisionObject>();
                copy->setCollisionShape(const_cast<btCollisionShape*>(o->getCollisionShape()));
                copy->setWorldTransform(o->getWorldTransform());
                copy->setCollisionFlags(o->getCollisionFlags());
                copy->setFriction(o->getFriction());
                world.addCollisionObject(copy.get(), group, mask);
                objects.push_back(std::move(copy));
            }
        }
        if (!chassis) return;
        chassis->setActivationState(DISABLE_DEACTIVATION);
        const btScalar mass = 1 / chassis->getInvMass();
        const physics::WheelCollider& first = *wheels.front();
        tuning.m_suspensionStiffness = first.spring / mass * 4.0f; // Bullet's stiffness is per unit mass
        tuning.m_maxSuspensionTravelCm = first.suspension_distance * 100.0f;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis, &raycaster);
        vehicle->setCoordinateSystem(0, 1, 2);
        world.addVehicle(vehicle.get());
        const btTransform to_chassis = chassis->getWorldTransform().inverse();
        for (const physics::WheelCollider* w : wheels)
            vehicle->addWheel(to_chassis * physics::to_bt(w->transform().position()), {0, -1, 0}, {-1, 0, 0},
                              w->suspension_distance, w->radius, tuning, w->steer_angle != 0.0f);
    }
    ~RawWorld() {
        if (vehicle) world.removeVehicle(vehicle.get());
        for (auto& o : objects) {
            if (btRigidBody* b = btRigidBody::upcast(o.get())) world.removeRigidBody(b);
            else world.removeCollisionObject(o.get());
        }
    }

    // Our wheels' torques and steering of this frame, then the same fixed steps.
    void frame() {
        if (vehicle)
            for (int i = 0; i < static_cast<int>(wheels.size()); ++i) {
                const physics::WheelCollider& w = *wheels[static_cast<std::size_t>(i)];
                vehicle->applyEngineForce(w.motor_torque / w.radius, i);
                vehicle->setBrake(w.brake_torque / w.radius, i);
                vehicle->setSteeringValue(-w.steer_angle * engine::kDeg2Rad, i);
            }
        physics_time += kStep;
        while (physics_time >= fixed_dt) {
            world.stepSimulation(fixed_dt, 0, fixed_dt);
            physics_time -= fixed_dt;
        }
    }
};

void BM_LevelVsRawBulletAndCrowd(benchmark::State& state) {
    benchrig::ScratchDirectory scratch("level-bench");
    device::set_data_directory(scratch.path);
    device::reset_preferences();
    benchrig::SimulationCost cost;
    double ours_cost = 0, raw_cost = 0;
    long long allocations = 0, frames = 0;
    int shots = 0;
    double speed_sum = 0;
    std::size_t soldiers = 0;
    for (auto _ : state) {
        Ours ours;
        if (!ours.failure.empty()) {
            state.SkipWithError(ours.failure.c_str());
            break;
        }
        RawWorld raw(ours, ours.engine.time().fixed_delta_time());
        benchrig::RawSoldiers crowd(ours.soldiers, *ours.nav->world(), raw.world);
        soldiers = ours.soldiers.size();
        for (int i = 0; i < 60; ++i) { // the raw side's pools and paths settle too
            raw.frame();
            crowd.frame(0, static_cast<float>(kStep));
        }
        for (int i = 0; i < kMeasured; ++i) {
            ours.drive();
            const int before = crowd.shots();
            const long long allocs = testsupport::thread_allocation_count();
            const double t0 = cost.now();
            ours.frame();
            const double t1 = cost.now();
            allocations += testsupport::thread_allocation_count() - allocs;
            const int fired = crowd.shots() - before;
            shots += fired;
            const double t2 = cost.now();
            raw.frame();
            crowd.frame(fired, static_cast<float>(kStep));
            const double t3 = cost.now();
            ours_cost += t1 - t0;
            raw_cost += t3 - t2;
            ++frames;
            speed_sum += static_cast<double>(ours.speed());
        }
    }
    device::reset_preferences();
    device::set_data_directory({});
    if (frames == 0) return;
    const double ratio = raw_cost > 0 ? ours_cost / raw_cost : 0.0;
    const double per_frame = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["ratio"] = ratio;
    state.counters["allocs_per_frame"] = per_frame;
    state.counters["soldiers"] = static_cast<double>(soldiers);
    std::printf("level %d (%zu soldiers, the bus driven at %.1f m/s on average), every system but the window / the "
                "same bodies, wheels, rays and agents on raw Bullet and DetourCrowd: %.2f in %s (goal <= 1.25); "
                "%.3f heap allocations a frame (goal 0); %.2f enemy shots a frame\n",
                kLevel, soldiers, speed_sum / static_cast<double>(frames), ratio, cost.unit(), per_frame,
                static_cast<double>(shots) / static_cast<double>(frames));
}
BENCHMARK(BM_LevelVsRawBulletAndCrowd)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

