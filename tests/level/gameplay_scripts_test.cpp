// The gameplay scene played through the real executable from the main menu by the scripts
// in tests/scripts/gameplay_*.script, headless on a virtual clock: a new player wins level 1,
// a timed level runs out, the player dies and retries.

#include <string>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

class GameplayScripts : public ::testing::TestWithParam<const char*> {};

TEST_P(GameplayScripts, PassesThroughTheRealGame) {
    const std::string script = GetParam();
    testsupport::TempDir dir;
    testsupport::GameRun run = testsupport::run_game(
        "--headless --dt 0.05 --frames 12000 --scene MainMenu --data-dir " + (dir.path() / "data").string() +
        " --script " + IRONCONVOY_SOURCE_DIR + "/tests/scripts/" + script);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(script + ": passed"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Gameplay, GameplayScripts,
                         ::testing::Values("gameplay_win_level1.script", "gameplay_timed_out.script",
                                           "gameplay_death_retry.script"),
                         [](const ::testing::TestParamInfo<const char*>& test) {
                             // "gameplay_win_level1.script" -> "WinLevel1"
                             const std::string file = test.param;
                             std::string name;
                             bool upper = true;
                             for (char ch : file.substr(9, file.find('.') - 9)) {
                                 if (ch == '_') {
                                     upper = true;
                                     continue;
                                 }
                                 name += upper && ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 'a' + 'A') : ch;
                                 upper = false;
                             }
                             return name;
                         });

} // namespace
