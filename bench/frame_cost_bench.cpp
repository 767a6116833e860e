// What a frame costs the engine itself: the per-frame callback walk against a plain loop of
// virtual calls over the same components, and heap allocations per frame in steady state.
//
// This file also holds the benchmark binary's main: it runs every registered benchmark and
// then prints the frame-cost ratio and the allocations per frame.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/allocation_counter.h"

namespace {

constexpr int kComponents = 10000;

class EmptyFrame : public engine::Component {
public:
    void on_frame() override {}
};

class WaitsFrames : public engine::Component {
public:
    void on_first_frame() override { start_routine(loop()); }
    engine::Routine loop() {
        for (;;) co_await engine::next_frame();
    }
};

class WaitsSeconds : public engine::Component {
public:
    void on_first_frame() override { start_routine(loop()); }
    engine::Routine loop() {
        for (;;) co_await engine::wait_seconds(0.05f);
    }
};

// An engine on a virtual clock with `n` objects carrying one T each, past its first frames.
template <class T>
struct Rig {
    engine::VirtualClock clock;
    engine::Engine engine{&clock};
    std::vector<engine::Component*> components;

    explicit Rig(int n) {
        components.reserve(n);
        for (int i = 0; i < n; ++i)
            components.push_back(engine.active_scene().create_object("o").add_component<T>());
        for (int i = 0; i < 5; ++i) frame(); // first frames, list merges, capacities settle
    }
    // Not inlined: scripts/instruction_ratios reads its cost per call from callgrind.
    [[gnu::noinline]] void frame() {
        clock.advance(1.0 / 60.0);
        engine.run_frame();
    }
};

// The plain loop the engine's frame is held against (read by scripts/instruction_ratios too).
[[gnu::noinline]] void plain_virtual_frame(const std::vector<engine::Component*>& list) {
    for (engine::Component* c : list) c->on_frame();
}

void BM_EngineFrame(benchmark::State& state) {
    Rig<EmptyFrame> rig(kComponents);
    for (auto _ : state) rig.frame();
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_EngineFrame);

void BM_PlainVirtualLoop(benchmark::State& state) {
    Rig<EmptyFrame> rig(kComponents);
    std::vector<engine::Component*>& list = rig.components;
    for (auto _ : state) {
        plain_virtual_frame(list);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kComponents);
}
BENCHMARK(BM_PlainVirtualLoop);

template <class T>
void allocations_per_frame(benchmark::State& state) {
    Rig<T> rig(kComponents);
    long long before = testsupport::allocation_count();
    for (auto _ : state) rig.frame();
    long long after = testsupport::allocation_count();
    state.counters["allocs_per_frame"] =
        static_cast<double>(after - before) / static_cast<double>(state.iterations());
}
void BM_AllocsFrameCallbacks(benchmark::State& s) { allocations_per_frame<EmptyFrame>(s); }
void BM_AllocsRoutinesNextFrame(benchmark::State& s) { allocations_per_frame<WaitsFrames>(s); }
void BM_AllocsRoutinesWaitSeconds(benchmark::State& s) { allocations_per_frame<WaitsSeconds>(s); }
BENCHMARK(BM_AllocsFrameCallbacks);
BENCHMARK(BM_AllocsRoutinesNextFrame);
BENCHMARK(BM_AllocsRoutinesWaitSeconds);

// Prints as usual and remembers each run for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> time_ns;
    std::map<std::string, double> allocs;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // With repetitions, the median stands for the benchmark (it comes last).
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty()) name += "/" + r.run_name.args;
            time_ns[name] = r.GetAdjustedRealTime();
            for (const char* counter : {"allocs_per_frame", "allocs_per_find"}) {
                auto it = r.counters.find(counter);
                if (it != r.counters.end()) allocs[name] = it->second.value;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    auto ratio = [&](const char* what, const std::string& a, const std::string& b) {
        auto ta = reporter.time_ns.find(a), tb = reporter.time_ns.find(b);
        if (ta != reporter.time_ns.end() && tb != reporter.time_ns.end() && tb->second > 0)
            std::printf("%s: %.2f\n", what, ta->second / tb->second);
    };
    ratio(("frame cost ratio, engine frame / plain virtual loop (" + std::to_string(kComponents) + " components)").c_str(),
          "BM_EngineFrame", "BM_PlainVirtualLoop");
    ratio("find by type, among 10000 objects / among 100", "BM_FindComponentByType/10000",
          "BM_FindComponentByType/100");
    ratio("UI frame, 1000 elements, 10 changing / none changing", "BM_UiFrame/10/1000", "BM_UiFrame/0/1000");
    ratio("UI frame, 10 changing, 10000 objects / 1000 objects", "BM_UiFrame/10/10000", "BM_UiFrame/10/1000");
    ratio("UI frame, 1000 elements, 100 changing / 10 changing", "BM_UiFrame/100/1000", "BM_UiFrame/10/1000");
    for (const auto& [name, value] : reporter.allocs)
        std::printf("heap allocations per iteration, %s: %.2f\n", name.c_str(), value);
    return 0;
}
