// The whole front end played through the real executable, from the splash scene to the
// request for the first level, as a new player goes.

#include <string>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

TEST(FrontEndJourney, SplashToGunShopAndTheRequestForTheFirstLevel) {
    testsupport::TempDir dir;
    const std::string script = std::string(IRONCONVOY_SOURCE_DIR) + "/tests/scripts/frontend_journey.script";
    testsupport::GameRun run = testsupport::run_game("--headless --dt 0.05 --data-dir " +
                                                     (dir.path() / "data").string() + " --script " + script);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("frontend_journey.script: passed"), std::string::npos) << run.output;
}

} // namespace
