// The vehicle test ground played through the real executable by its automation script:
// on foot to the jeep, a lap with a hand-brake turn, the wall, the driver's view, out, and
// the same with the bus. Headless on the default virtual clock, so the run repeats exactly.

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

TEST(VehicleTrackScript, JeepAndBusDrivenAsAPlayerWould) {
    testsupport::TempDir dir;
    const std::string script = std::string(IRONCONVOY_SOURCE_DIR) + "/tests/scripts/vehicles_track.script";
    testsupport::GameRun r = testsupport::run_game("--headless --scene VehicleTrack --data-dir " +
                                                   (dir.path() / "data").string() + " --script " + script);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("vehicles_track.script: passed"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[warning]"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("[error]"), std::string::npos) << r.output;
}
