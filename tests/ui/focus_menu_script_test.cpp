// The main menu driven by arrows and Enter alone through the real executable.

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

TEST(FocusMenuScript, ArrowsAndEnterOpenAndCloseTheHelpScreen) {
    testsupport::TempDir dir;
    const std::string script = std::string(IRONCONVOY_SOURCE_DIR) + "/tests/scripts/ui_keyboard_menu.script";
    testsupport::GameRun r = testsupport::run_game("--headless --scene MainMenu --dt 0.05 --data-dir " +
                                                   (dir.path() / "data").string() + " --script " + script);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("ui_keyboard_menu.script: passed"), std::string::npos) << r.output;
}

} // namespace
