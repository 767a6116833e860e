// Vehicles: one vehicle's physics step through our wheel colliders against the same vehicle
// on Bullet's own raycast vehicle; 1,200 live skid-mark quads against the same quads in one
// static mesh (frame cost and draw calls); and heap allocations per frame of the real
// VehicleTrack scene with every system running while the jeep slides and lays marks. Each
// ratio is timed in one run, the two sides interleaved. The window ones need a display:
// run under xvfb-run.

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

#include "app/platform_systems.h"
#include "platform/audio/synth_sounds.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/scene_file_loader.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/physics/bullet_world.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody.h"
#include "platform/physics/wheel_collider.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/light.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"
#include "support/allocation_counter.h"
#include "vehicles/SkidMarkPool.h"
#include "vehicles/VehicleDoor.h"
#include "vehicles/VehicleSounds.h"
#include "vehicles/car.h"


namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec3;

// The mass, wheel size, travel, spring, motor torque and steering angle go to both OurVehicle and
// BulletVehicle, so a change here alters both sides of the ratio together.
constexpr float kMass = 1200.0f;
constexpr float kRadius = 0.4f;
constexpr float kTravel = 0.3f;
constexpr float kSpring = 35000.0f;
constexpr float kDamper = 4500.0f;
constexpr float kMotor = 400.0f; // N·m on each rear wheel
constexpr float kSteer = 12.0f;  // degrees, front wheels
// The order matters to both vehicles: entries 0 and 1 lie at z = +1.4 and are steered (w < 2),
// while 2 and 3 lie at z = -1.4 and are driven (w >= 2).
const Vec3 kMounts[4] = {{-0.9f, -0.1f, 1.4f}, {0.9f, -0.1f, 1.4f}, {-0.9f, -0.1f, -1.4f}, {0.9f, -0.1f, -1.4f}};

// Our layer: a floor and one box on four wheel colliders, driving in a circle.
struct OurVehicle {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    physics::PhysicsSystem physics{engine};
    OurVehicle() {
        engine::Scene& scene = engine.active_scene();
        engine::SceneObject& ground = scene.create_object("floor");
        // The box is one unit thick, so a centre at y = -0.5 puts the driving surface at y = 0,
        // the same height as the floor in BulletVehicle.
        ground.transform().set_position({0, -0.5f, 0});
        ground.add_component<physics::BoxCollider>()->size = {1000, 1, 1000};
        engine::SceneObject& car = scene.create_object("car");
        car.transform().set_position({0, 1.0f, 0});
        car.add_component<physics::BoxCollider>()->size = {1.8f, 0.5f, 4.0f};
        auto* body = car.add_component<physics::Rigidbody>();
        body->mass = kMass;
        body->drag = 0.5f;
        for (int w = 0; w < 4; ++w) {
            engine::SceneObject& o = scene.create_object("wheel");
            o.transform().set_parent(&car.transform(), false);
            o.transform().set_local_position(kMounts[w]);
            auto* wheel = o.add_component<physics::WheelCollider>();
            wheel->radius = kRadius;
            wheel->suspension_distance = kTravel;
            wheel->spring = kSpring;
            wheel->damper = kDamper;
            // This side takes the torque itself. Bullet takes a force at the rim, so the other
            // constructor divides by the radius.
            wheel->motor_torque = w >= 2 ? kMotor : 0.0f;
            wheel->steer_angle = w < 2 ? kSteer : 0.0f;
        }
        // 100 steps of 0.02 s are two simulated seconds, which keeps the drop from y = 1 out of
        // the timed part.
        for (int i = 0; i < 100; ++i) step(); // settled and rolling
    }
    // Steps the physics system directly instead of running an engine frame, so the timing holds
    // nothing but physics.
    void step() { physics.simulate(0.02f); }
};

// The same on Bullet's raycast vehicle, in a world of its own.
struct BulletVehicle {
    // The world keeps pointers to the dispatcher, broadphase, solver and configuration, so these
    // must stay declared before it: they are then built first and destroyed last.
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    // Bullet boxes take half extents: (500, 0.5, 500) is the 1000 x 1 x 1000 floor of OurVehicle,
    // and the chassis' (0.9, 0.25, 2.0) is its 1.8 x 0.5 x 4.0 car.
    btBoxShape floor_shape{btVector3(500, 0.5f, 500)};
    // A mass of zero makes the body static in Bullet.
    btRigidBody floor{0, nullptr, &floor_shape};
    btBoxShape chassis_shape{btVector3(0.9f, 0.25f, 2.0f)};
    std::unique_ptr<btDefaultMotionState> motion;
    std::unique_ptr<btRigidBody> chassis;
    btRaycastVehicle::btVehicleTuning tuning;
    btDefaultVehicleRaycaster raycaster{&world};
    std::unique_ptr<btRaycastVehicle> vehicle;

    BulletVehicle() {
        world.setGravity({0, -9.81f, 0});
        btTransform t;
        t.setIdentity();
        t.setOrigin({0, -0.5f, 0});
        floor.setWorldTransform(t);
        world.addRigidBody(&floor);
        t.setOrigin({0, 1.0f, 0});
        motion = std::make_unique<btDefaultMotionState>(t);
        btVector3 inertia;
        chassis_shape.calculateLocalInertia(kMass, inertia);
        chassis = std::make_unique<btRigidBody>(kMass, motion.get(), &chassis_shape, inertia);
        // The linear damping of 0.5 is the counterpart of the drag set on the other car's
        // Rigidbody.
        chassis->setDamping(0.5f, 0.05f);
        // Bullet puts slow bodies to sleep and then skips their work; a sleeping chassis would
        // make this side look cheaper than it is.
        chassis->setActivationState(DISABLE_DEACTIVATION);
        world.addRigidBody(chassis.get());
        tuning.m_suspensionStiffness = kSpring / kMass * 4.0f; // Bullet's stiffness is per unit mass
        // Bullet wants this one in centimetres: 0.3 m becomes 30.
        tuning.m_maxSuspensionTravelCm = kTravel * 100.0f;
        vehicle = std::make_unique<btRaycastVehicle>(tuning, chassis.get(), &raycaster);
        // Axis indices for right, up and forward: x, y and z. They have to agree with kMounts,
        // where the front wheels have the larger z.
        vehicle->setCoordinateSystem(0, 1, 2);
        // Registers the vehicle as an action of the world, so that stepSimulation updates its
        // suspension and wheels too.
        world.addVehicle(vehicle.get());
        // addWheel copies the tuning into the wheel, so the tuning must be filled in before this
        // loop. Wheels get their indices in the order they are added, which keeps them equal to
        // the kMounts indices used below.
        for (int w = 0; w < 4; ++w)
            vehicle->addWheel(physics::to_bt(kMounts[w]), {0, -1, 0}, {-1, 0, 0}, kTravel, kRadius, tuning, w < 2);
        for (int w = 0; w < 4; ++w) {
            // Engine force is in newtons: 400 N·m over a 0.4 m radius gives 1000 N per rear wheel.
            // Steering is in radians, so 12 degrees becomes about 0.21.
            if (w >= 2) vehicle->applyEngineForce(kMotor / kRadius, w);
            else vehicle->setSteeringValue(kSteer * engine::kDeg2Rad, w);
        }
        for (int i = 0; i < 100; ++i) step();
    }
    // The floor, chassis and vehicle are declared after the world and so are destroyed before it.
    // Without these removals the world's destructor would still hold pointers to dead bodies.
    ~BulletVehicle() {
        world.removeVehicle(vehicle.get());
        world.removeRigidBody(chassis.get());
        world.removeRigidBody(&floor);
    }
    // Zero substeps makes Bullet advance by exactly 0.02 s in one step. With substeps allowed it
    // would cut the time into its default 1/60 s pieces and carry the remainder over, and the two
    // sides would no longer do equal work.
    void step() { world.stepSimulation(0.02f, 0); }
};

// Steps the two vehicles alternately, 500 rounds per iteration, and sums each side's time over the
// whole run. A load spike that lasts several rounds therefore falls on both sums rather than on
// one vehicle.
void BM_VehiclePhysicsStepRatio(benchmark::State& state) {
    OurVehicle ours;
    BulletVehicle theirs;
    double ours_s = 0, theirs_s = 0;
    for (auto _ : state) {
        for (int round = 0; round < 500; ++round) {
            auto t0 = Clock::now();
            ours.step();
            auto t1 = Clock::now();
            theirs.step();
            auto t2 = Clock::now();
            ours_s += std::chrono::duration<double>(t1 - t0).count();
            theirs_s += std::chrono::duration<double>(t2 - t1).count();
        }
    }
    const double ratio = theirs_s > 0 ? ours_s / theirs_s : 0.0;
    state.counters["ratio"] = ratio;
    std::printf("one vehicle's physics step, our wheel colliders / Bullet's raycast vehicle: %.2f (goal <= 1.2)\n",
                ratio);
}
BENCHMARK(BM_VehiclePhysicsStepRatio)->Iterations(3);

// A hidden window, a camera over the ground, and 1,200 marks twice: in three wheels' pools
// (batched by the renderer) and the same quads in one static mesh.
struct MarksRig {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    render::Window window;
    // Declared after the engine and the window, so it is destroyed before either. The engine is
    // only given a raw pointer to it, which the destructor withdraws first.
    std::unique_ptr<render::RenderSystem> system;
    std::shared_ptr<render::Material> material =
        render::Material::make(render::ShaderKind::Transparent, {0.08f, 0.08f, 0.08f, 0.6f});
    engine::SceneObject* pooled = nullptr;
    engine::SceneObject* single = nullptr;
    std::array<SkidMarkPool, 3> pools;
    // Count of quads laid so far; lay() derives both the wheel and the position along its line
    // from it.
    int laid = 0;

    // Builds the scene and fills the pools, or returns false if no window opens. In that case
    // pooled and single stay null, so lay() and show() may be called only after a successful
    // open().
    bool open() {
        render::WindowSettings ws;
        ws.width = 640;
        ws.height = 360;
        ws.hidden = true;
        ws.vsync = false;
        {
            engine::LogCapture quiet;
            if (!window.open(ws)) return false;
        }
        system = std::make_unique<render::RenderSystem>(window);
        engine.add_system(system.get());
        engine::Scene& scene = engine.active_scene();
        auto& cam = scene.create_object("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 14, -12});
        cam.transform().look_at({0, 0, 8});
        cam.add_component<render::Camera>();
        scene.create_object("Sun").add_component<render::Light>();
        pooled = &scene.create_object("pooled");
        // lay() goes round the three pools in turn, so this count brings each one exactly to its
        // capacity.
        for (int i = 0; i < SkidMarkPool::kCapacity * 3; ++i) lay();
        // The same quads in one mesh.
        std::vector<Vec3> v, n;
        std::vector<engine::Vec2> uv;
        std::vector<int> t;
        for (auto& pool : pools)
            for (int i = 0; i < pool.live_count(); ++i) {
                // Taken before the four corners are added, so it is the index of the quad's first
                // vertex. The second quad has base 4 and gets the triangles 4, 5, 6 and 6, 7, 4.
                const int base = static_cast<int>(v.size());
                const auto corners = pool.quad(i);
                const auto uvs = pool.quad_uvs(i);
                v.insert(v.end(), corners.begin(), corners.end());
                n.insert(n.end(), 4, Vec3::up());
                uv.insert(uv.end(), uvs.begin(), uvs.end());
                for (int k : {0, 1, 2, 2, 3, 0}) t.push_back(base + k);
            }
        auto mesh = std::make_shared<render::Mesh>();
        mesh->assign(v, n, uv, t);
        single = &scene.create_object("single");
        // The renderer sits on a child of single, so switching single off in show() hides it. It
        // shares the pools' material, which leaves the way the quads are stored as the difference
        // being measured.
        auto* r = scene.create_object("all marks", &single->transform()).add_component<render::MeshRenderer>();
        r->set_mesh(mesh);
        r->set_material(material);
        return true;
    }
    ~MarksRig() {
        if (system) engine.remove_system(system.get());
    }
    // One more quad of a chain: each wheel's marks run in a wavy line of its own.
    void lay() {
        // For laid = 7 this gives wheel 1 and s = 0.2, the third quad of the middle line. The
        // lines are centred on x = -3, 0 and 3 and sway by up to 0.6.
        const int wheel = laid % 3;
        const float s = static_cast<float>(laid / 3) * 0.1f;
        const float x = static_cast<float>(wheel) * 3.0f - 3.0f + 0.6f * std::sin(s * 0.5f);
        // Each quad is 0.1 long and starts where the previous one ended; after 400 quads on a
        // wheel, z wraps from 40 back to 0.
        const float z = std::fmod(s, 40.0f);
        std::array<Vec3, 4> corners{Vec3{x + 0.2f, 0, z}, Vec3{x - 0.2f, 0, z}, Vec3{x - 0.2f, 0, z + 0.1f},
                                    Vec3{x + 0.2f, 0, z + 0.1f}};
        pools[static_cast<std::size_t>(wheel)].lay(*pooled, material, corners, 0.0);
        ++laid;
    }
    void show(bool pooled_marks) {
        pooled->set_active(pooled_marks);
        single->set_active(!pooled_marks);
    }
    void frame() {
        clock.advance(1.0 / 60.0);
        engine.run_frame();
        // GL calls may return before the drawing is done. Waiting here puts the rendering cost
        // inside the timed span of the frame that caused it.
        glFinish();
    }
};

void BM_SkidMarksFrameRatio(benchmark::State& state) {
    MarksRig rig;
    if (!rig.open()) {
        state.SkipWithError("no window (no display): run under xvfb-run");
        return;
    }
    double pooled = 0, laying = 0, single = 0;
    int pooled_calls = 0, single_calls = 0;
    auto timed = [](double& total, auto&& body) {
        auto t0 = Clock::now();
        body();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    // Draws both variants a few times before timing, so that first-use work is not charged to
    // either.
    for (bool s : {true, false}) {
        rig.show(s);
        for (int i = 0; i < 3; ++i) rig.frame();
    }
    for (auto _ : state) {
        rig.show(true);
        // One untimed frame follows each switch of variant, here and after show(false), so the
        // cost of switching stays out of the totals.
        rig.frame();
        timed(pooled, [&] { rig.frame(); });
        // Read before the next frame replaces the statistics. The value is overwritten on every
        // pass, so the last iteration's count is reported.
        pooled_calls = rig.system->last_frame_stats().draw_calls;
        // Includes the lay() call itself as well as the frame that draws the changed pool.
        timed(laying, [&] {
            rig.lay(); // the oldest quad of a full pool goes, a new one comes
            rig.frame();
        });
        rig.show(false);
        rig.frame();
        timed(single, [&] { rig.frame(); });
        single_calls = rig.system->last_frame_stats().draw_calls;
    }
    state.counters["ratio"] = single > 0 ? pooled / single : 0;
    state.counters["ratio_laying"] = single > 0 ? laying / single : 0;
    state.counters["draw_calls_marks"] = pooled_calls;
    state.counters["draw_calls_one_mesh"] = single_calls;
    std::printf("1,200 live skid-mark quads / the same quads in one static mesh: %.2f, while laying one a frame: "
                "%.2f (goal <= 1.2); draw calls %d vs %d (one material)\n",
                single > 0 ? pooled / single : 0, single > 0 ? laying / single : 0, pooled_calls, single_calls);
}
BENCHMARK(BM_SkidMarksFrameRatio)->Iterations(60)->Unit(benchmark::kMillisecond);

// The real test ground, every system running, the jeep sliding round on full lock with the
// hand brake held: mallocs per frame once the mark pools are full.
void BM_VehicleTrackAllocsPerFrame(benchmark::State& state) {
    render::Window window;
    render::WindowSettings ws;
    ws.width = 640;
    ws.height = 360;
    ws.hidden = true;
    ws.vsync = false;
    {
        engine::LogCapture quiet;
        if (!window.open(ws)) {
            state.SkipWithError("no window (no display): run under xvfb-run");
            return;
        }
    }
    audio::synth::register_stock_sounds();
    RegisterVehicleSounds();
    engine::VirtualClock clock;
    engine::Engine eng(&clock);
    app::PlatformSystems systems(eng, &window);
    engine::set_asset_root(IRONCONVOY_ASSET_DIR);
    eng.set_build_scenes({"VehicleTrack"}, engine::scene_file_source(IRONCONVOY_ASSET_DIR));
    if (!eng.load_scene_now("VehicleTrack")) {
        state.SkipWithError("VehicleTrack did not load");
        return;
    }
    auto frame = [&] {
        clock.advance(1.0 / 60.0);
        eng.run_frame();
    };
    for (int i = 0; i < 60; ++i) frame();
    // The same scene with the soldier standing and the vehicles parked, for comparison:
    // what the other systems cost before a vehicle moves.
    // The graphics driver allocates inside its own calls on its own terms (Mesa's software
    // renderer hundreds of times a frame): told apart by caller and left out, as in the
    // every-scene allocation test.
    const bool own_only = testsupport::can_count_driver_allocations();
    testsupport::count_driver_allocations(own_only);
    auto allocations = [&] {
        return own_only ? testsupport::allocation_count() - testsupport::driver_allocation_count()
                        : testsupport::allocation_count();
    };
    long long idle = 0;
    for (int i = 0; i < 60; ++i) {
        const long long before = allocations();
        frame();
        idle += allocations() - before;
    }
    engine::SceneObject* jeep = eng.find("Jeep");
    if (!jeep) {
        state.SkipWithError("no jeep");
        return;
    }
    jeep->get_component<VehicleDoor>()->get_in();
    input::set_scripted_axis("Vertical", 1.0f);
    for (int i = 0; i < 120; ++i) frame();
    input::set_scripted_axis("Horizontal", -1.0f);
    input::set_scripted_button("Jump", true);
    for (int i = 0; i < 480; ++i) frame(); // the pools fill and start recycling
    long long frames = 0, mallocs = 0;
    for (auto _ : state) {
        const long long before = allocations();
        frame();
        mallocs += allocations() - before;
        ++frames;
    }
    input::clear_scripted_input();
    testsupport::count_driver_allocations(false);
    const double per_frame = frames > 0 ? static_cast<double>(mallocs) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_per_frame"] = per_frame;
    state.counters["allocs_per_frame_parked"] = static_cast<double>(idle) / 60.0;
    std::printf("heap allocations per frame, VehicleTrack while the jeep slides and lays marks: %.2f (goal 0); "
                "the same scene parked, soldier standing: %.2f%s\n",
                per_frame, static_cast<double>(idle) / 60.0, own_only ? "" : " (the graphics driver's included)");
}
BENCHMARK(BM_VehicleTrackAllocsPerFrame)->Iterations(240)->Unit(benchmark::kMillisecond);

} // namespace
