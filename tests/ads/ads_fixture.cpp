/*
 * Drives ad code in tests without real time: SetUp and TearDown reset the state kept outside the
 * fixture, and Run alternates event delivery with engine frames. Pump also scans the SDK trace, so
 * load calls are recorded with the engine time at which they were noticed.
 */
#include "ads_fixture.h"

#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"

namespace adstest {

void AdsTest::SetUp() {
    device::set_headless(true);
    device::set_data_directory(dir_.path());
    device::reset_preferences();
    device::preferences().set_int("GDPR", 1); // a returning player who answered the privacy question
    device::reset_screen();
    Quorvane::AdManager::ResetForTests();
    adsdk::reset();
    adsdk::Config config;
    config.latency = 0.0f;
    config.init_latency = 0.0f;
    adsdk::set_config(config);
    seen_trace_ = 0;
    load_times_.clear();
}

void AdsTest::TearDown() {
    Quorvane::AdManager::ResetForTests();
    adsdk::reset();
    device::reset_screen();
    device::reset_preferences();
    device::set_data_directory({});
}

// The batch stays open until return, so it spans both adding the manager and running `configure`
// on it.
Quorvane::AdManager& AdsTest::AddManager(const std::function<void(Quorvane::AdManager&)>& configure,
                                         const std::string& name) {
    engine::SceneObject& holder = world_.object(name);
    engine::ConstructionBatch batch(world_.engine);
    auto* manager = holder.add_component<Quorvane::AdManager>();
    configure(*manager);
    return *manager;
}

// Repeats until a drain delivers nothing, since handling one event may start work that queues
// another.
void AdsTest::Pump() {
    for (;;) {
        adsdk::wait_worker_idle();
        if (adsdk::drain_events() == 0) break;
    }
    NoteNewLoads();
}

void AdsTest::Run(double seconds, double dt) {
    // The small margin absorbs rounding: ten steps of 0.1 add up to just under 1.0, which would
    // otherwise run an eleventh frame.
    for (double t = 0; t < seconds - 1e-9; t += dt) {
        Pump();
        world_.frame(dt);
        Pump();
    }
}

// seen_trace_ remembers where the last scan ended, so a load is recorded once. Pumping on both
// sides of a frame keeps its time stamp from slipping to a later frame.
void AdsTest::NoteNewLoads() {
    const auto& trace = adsdk::trace();
    for (; seen_trace_ < trace.size(); ++seen_trace_)
        if (trace[seen_trace_].type == "call" && trace[seen_trace_].name == "load")
            load_times_.emplace_back(trace[seen_trace_].ad_unit_id, world_.engine.time().time());
}

std::vector<adsdk::TraceRecord> AdsTest::Calls(const std::string& name,
                                               const std::string& ad_unit_id) const {
    std::vector<adsdk::TraceRecord> out;
    for (const adsdk::TraceRecord& r : adsdk::trace())
        if (r.type == "call" && r.name == name &&
            (ad_unit_id.empty() || r.ad_unit_id == ad_unit_id))
            out.push_back(r);
    return out;
}

} // namespace adstest
