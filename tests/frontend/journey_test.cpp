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

// The same road as on a phone: touch only, every tap a finger, with and without a notch on
// the left (the fingers aim where the buttons are laid out, inside the safe area).
TEST(FrontEndJourney, PlayedByFingersOnATouchOnlyScreen) {
    for (const char* screen : {"", " --safe-area 120,0,0,0"}) {
        SCOPED_TRACE(screen);
        testsupport::TempDir dir;
        const std::string script = std::string(IRONCONVOY_SOURCE_DIR) + "/tests/scripts/touch_menus.script";
        testsupport::GameRun run = testsupport::run_game("--headless --touch --dt 0.05" + std::string(screen) +
                                                         " --data-dir " + (dir.path() / "data").string() +
                                                         " --script " + script);
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("touch_menus.script: passed"), std::string::npos) << run.output;
    }
}
