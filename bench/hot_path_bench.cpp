// The frame's hot path as scenes grow: finding a component by type among few and many
// objects, and a UI frame with some or none of its labels changing, among few and many
// objects. The binary's main (frame_cost_bench.cpp) prints the ratios within the run.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/allocation_counter.h"

namespace {

class Filler : public engine::Component {};
class Wanted : public engine::Component {};
class Other : public engine::Component {};

// `objects` objects with two unrelated components each; one Wanted on the last.
void BM_FindComponentByType(benchmark::State& state) {
    engine::VirtualClock clock;
    engine::Engine engine(&clock);
    const auto objects = static_cast<int>(state.range(0));
    for (int i = 0; i < objects; ++i) {
        engine::SceneObject& o = engine.active_scene().create_object("o");
        o.add_component<Filler>();
        o.add_component<Other>();
    }
    engine.active_scene().create_object("target").add_component<Wanted>();
    benchmark::DoNotOptimize(engine.find_component<Wanted>()); // the type's first look learns the buckets
    const std::int64_t before = testsupport::allocation_count();
    for (auto _ : state) benchmark::DoNotOptimize(engine.find_component<Wanted>());
    state.counters["allocs_per_find"] = static_cast<double>(testsupport::allocation_count() - before) /
                                        static_cast<double>(state.iterations());
}
BENCHMARK(BM_FindComponentByType)->Arg(100)->Arg(10000);

constexpr int kUiElements = 1000;

// A canvas of kUiElements labelled panels beside `objects` plain objects, with `changing`
// labels given new text every frame, on a headless UI system.
struct UiRig {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    ui::UiSystem ui{engine};
    std::vector<ui::Text*> labels;
    int frame_number = 0;

    explicit UiRig(int objects) {
        engine.add_system(&ui);
        device::screen().width = 1280;
        device::screen().height = 720;
        engine::Scene& scene = engine.active_scene();
        for (int i = 0; i < objects; ++i) scene.create_object("prop");
        engine::SceneObject& canvas = scene.create_object("Canvas");
        canvas.add_component<ui::Canvas>();
        for (int i = 0; i < kUiElements; ++i) {
            engine::SceneObject& e = scene.create_object("Panel", &canvas.transform());
            auto* rt = e.add_component<ui::RectTransform>();
            rt->anchored_position = {static_cast<float>(i % 40) * 30.0f - 600.0f, static_cast<float>(i / 40) * 25.0f - 300.0f};
            rt->size_delta = {28, 22};
            e.add_component<ui::Image>();
            auto* text = e.add_component<ui::Text>();
            text->text = "Item " + std::to_string(i);
            labels.push_back(text);
        }
        for (int i = 0; i < 5; ++i) frame(0);
    }
    ~UiRig() { engine.remove_system(&ui); }
    void frame(int changing) {
        ++frame_number;
        for (int i = 0; i < changing; ++i) {
            std::string& s = labels[static_cast<std::size_t>(i * 97 % kUiElements)]->text;
            s.assign(frame_number % 2 ? "Changed label" : "Other label"); // fits its storage
        }
        clock.advance(1.0 / 60.0);
        engine.run_frame();
    }
};

// Arguments: changing labels, objects beside the UI.
void BM_UiFrame(benchmark::State& state) {
    UiRig rig(static_cast<int>(state.range(1)));
    const int changing = static_cast<int>(state.range(0));
    const std::int64_t before = testsupport::allocation_count();
    for (auto _ : state) rig.frame(changing);
    state.counters["allocs_per_frame"] = static_cast<double>(testsupport::allocation_count() - before) /
                                         static_cast<double>(state.iterations());
}
BENCHMARK(BM_UiFrame)->Args({0, 1000})->Args({10, 1000})->Args({10, 10000})->Args({100, 1000});

} // namespace
