// What run-time meshes cost to draw: 1,200 separate small meshes with one material (skid
// marks at their worst) against the same quads in one mesh, with the draw calls of each.
// BM_RenderRunTimeMeshRatio times both in one run and reports the ratio (goal: at most 2),
// once with nothing changing and once with one mesh replaced every frame.
// Needs a GL context: a hidden window; skipped when none can be opened.

#include <benchmark/benchmark.h>

#include <chrono>
#include <deque>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/time.h"
#include "platform/render/camera.h"
#include "platform/render/gl.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/render_system.h"
#include "platform/render/window.h"

namespace {

constexpr int kMarks = 1200;
constexpr int kColumns = 40;

engine::Vec3 mark_corner(int i) {
    return {static_cast<float>(i % kColumns) * 0.5f - 10.0f, 0.0f,
            static_cast<float>(i / kColumns) * 0.5f + 2.0f};
}

// Four vertices of one flat mark, appended (the layout skid marks use).
void append_mark(int i, std::vector<engine::Vec3>& v, std::vector<engine::Vec2>& uv, std::vector<int>& t) {
    engine::Vec3 c = mark_corner(i);
    int base = static_cast<int>(v.size());
    v.insert(v.end(), {c, c + engine::Vec3{0, 0, 0.4f}, c + engine::Vec3{0.3f, 0, 0.4f}, c + engine::Vec3{0.3f, 0, 0}});
    uv.insert(uv.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    t.insert(t.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

std::shared_ptr<render::Mesh> make_mesh(int first, int count) {
    std::vector<engine::Vec3> v;
    std::vector<engine::Vec2> uv;
    std::vector<int> t;
    for (int i = first; i < first + count; ++i) append_mark(i, v, uv, t);
    auto mesh = std::make_shared<render::Mesh>();
    mesh->set_vertices(std::move(v));
    mesh->set_uvs(std::move(uv));
    mesh->set_triangles(std::move(t));
    mesh->recalculate_normals();
    return mesh;
}

// A hidden window, a camera over the ground and both sets of marks under two roots, of
// which one is active at a time.
struct Rig {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    render::Window window;
    std::unique_ptr<render::RenderSystem> system;
    std::shared_ptr<render::Material> material =
        render::Material::make(render::ShaderKind::Transparent, {0.1f, 0.1f, 0.1f, 0.7f});
    engine::SceneObject* separate = nullptr;
    engine::SceneObject* single = nullptr;
    std::deque<engine::SceneObject*> marks;
    int next_mark = 0;

    bool open() {
        render::WindowSettings ws;
        ws.width = 320;
        ws.height = 240;
        ws.hidden = true;
        ws.vsync = false;
        {
            engine::LogCapture quiet; // the window's start-up lines would break the table
            if (!window.open(ws)) return false;
        }
        system = std::make_unique<render::RenderSystem>(window);
        engine.add_system(system.get());
        engine::Scene& scene = engine.active_scene();
        auto& cam = scene.create_object("Main Camera");
        cam.set_tag("MainCamera");
        cam.transform().set_position({0, 8, -4});
        cam.transform().look_at({0, 0, 10});
        cam.add_component<render::Camera>();
        scene.create_object("Sun").add_component<render::Light>();

        separate = &scene.create_object("separate");
        for (int i = 0; i < kMarks; ++i) add_mark();
        single = &scene.create_object("single");
        auto* r = scene.create_object("all marks", &single->transform()).add_component<render::MeshRenderer>();
        r->set_mesh(make_mesh(0, kMarks));
        r->set_material(material);
        return true;
    }
    ~Rig() {
        if (system) engine.remove_system(system.get());
    }
    void add_mark() {
        auto& o = engine.active_scene().create_object("mark", &separate->transform());
        auto* r = o.add_component<render::MeshRenderer>();
        r->set_mesh(make_mesh(next_mark++ % kMarks, 1));
        r->set_material(material);
        marks.push_back(&o);
    }
    // The oldest mark goes, a new one comes: what a sliding wheel does every frame.
    void replace_one_mark() {
        engine.destroy(*marks.front());
        marks.pop_front();
        add_mark();
    }
    void show(bool separate_meshes) {
        separate->set_active(separate_meshes);
        single->set_active(!separate_meshes);
    }
    void frame() {
        clock.advance(1.0 / 60.0);
        engine.run_frame();
        glFinish(); // the drawing itself, not just its queueing
    }
};

void run(benchmark::State& state, bool separate_meshes, bool churn) {
    Rig rig;
    if (!rig.open()) {
        state.SkipWithError("no window (no display): run under xvfb-run");
        return;
    }
    rig.show(separate_meshes);
    for (int i = 0; i < 3; ++i) rig.frame();
    for (auto _ : state) {
        if (churn && separate_meshes) rig.replace_one_mark();
        rig.frame();
    }
    state.counters["draw_calls"] = rig.system->last_frame_stats().draw_calls;
}

void BM_RenderSeparateRunTimeMeshes(benchmark::State& state) { run(state, true, false); }
void BM_RenderSeparateRunTimeMeshesChanging(benchmark::State& state) { run(state, true, true); }
void BM_RenderSameQuadsInOneMesh(benchmark::State& state) { run(state, false, false); }
BENCHMARK(BM_RenderSeparateRunTimeMeshes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderSeparateRunTimeMeshesChanging)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RenderSameQuadsInOneMesh)->Unit(benchmark::kMicrosecond);

// Both ways in one rig, alternating frame by frame, so the ratio does not depend on the
// machine's mood between two separate benchmarks.
void BM_RenderRunTimeMeshRatio(benchmark::State& state) {
    Rig rig;
    if (!rig.open()) {
        state.SkipWithError("no window (no display): run under xvfb-run");
        return;
    }
    using Clock = std::chrono::steady_clock;
    double separate = 0, changing = 0, single = 0;
    int separate_calls = 0, single_calls = 0;
    auto timed = [&](double& total, auto&& body) {
        auto t0 = Clock::now();
        body();
        total += std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (bool s : {true, false}) { // warm both up
        rig.show(s);
        for (int i = 0; i < 3; ++i) rig.frame();
    }
    for (auto _ : state) {
        rig.show(true);
        rig.frame(); // activation itself is not what we measure
        timed(separate, [&] { rig.frame(); });
        separate_calls = rig.system->last_frame_stats().draw_calls;
        timed(changing, [&] {
            rig.replace_one_mark();
            rig.frame();
        });
        rig.show(false);
        rig.frame();
        timed(single, [&] { rig.frame(); });
        single_calls = rig.system->last_frame_stats().draw_calls;
    }
    state.counters["ratio"] = single > 0 ? separate / single : 0;
    state.counters["ratio_changing"] = single > 0 ? changing / single : 0;
    state.counters["draw_calls_separate"] = separate_calls;
    state.counters["draw_calls_one_mesh"] = single_calls;
}
BENCHMARK(BM_RenderRunTimeMeshRatio)->Unit(benchmark::kMillisecond);

} // namespace
