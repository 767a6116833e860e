#pragma once
// A headless engine on a virtual clock with the simulated ad network answering at once,
// a fresh preference store, and helpers to read what the network was asked.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "engine/engine_fixture.h"
#include "platform/adsdk/simulation.h"
#include "support/temp_dir.h"

namespace adstest {

class AdsTest : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;

    // A manager on its own object, configured before it is created.
    Quorvane::AdManager& AddManager(const std::function<void(Quorvane::AdManager&)>& configure,
                                    const std::string& name = "AdManager");
    // Runs network answers until none is left (a handler may ask again at once).
    void Pump();
    // Frames of `dt` seconds until `seconds` of clock time have passed, answering the
    // network around each. Notes the game time of every new load.
    void Run(double seconds, double dt = enginetest::World::kFrame);

    std::vector<adsdk::TraceRecord> Calls(const std::string& name,
                                          const std::string& ad_unit_id = "") const;
    int CountCalls(const std::string& name, const std::string& ad_unit_id = "") const {
        return static_cast<int>(Calls(name, ad_unit_id).size());
    }

    testsupport::TempDir dir_;
    enginetest::World world_;
    // Game time at which each load call appeared, by ad unit.
    std::vector<std::pair<std::string, double>> load_times_;

  private:
    void NoteNewLoads();
    std::size_t seen_trace_ = 0;
};

} // namespace adstest
