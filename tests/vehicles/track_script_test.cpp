// The vehicle test ground played through the real executable by its automation script:
// on foot to the jeep, a lap with a hand-brake turn, the wall, the driver's view, out, and
// the same with the bus; and the jeep by touch alone. Headless on the default virtual clock,
// so the runs repeat exactly.

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

void expect_script_passes(const std::string& name, const std::string& flags) {
    testsupport::TempDir dir;
    const std::string script = std::string(IRONCONVOY_SOURCE_DIR) + "/tests/scripts/" + name;
    testsupport::GameRun r = testsupport::run_game("--headless " + flags + " --scene VehicleTrack --data-dir " +
                                                   (dir.path() / "data").string() + " --script " + script);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(name + ": passed"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}

} // namespace

TEST(VehicleTrackScript, JeepAndBusDrivenAsAPlayerWould) { expect_script_passes("vehicles_track.script", ""); }

// Fingers only: the on-foot stick, GET IN, and the driving layout's buttons.
TEST(VehicleTrackScript, JeepDrivenByTouchAlone) { expect_script_passes("vehicles_touch.script", "--touch"); }
