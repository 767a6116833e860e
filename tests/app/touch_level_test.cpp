// Level 1 and the bus of level 4 played as on a phone, through the real executable: touch
// only, at 2400x1080, with and without a notch on the left (tests/scripts/touch_level1.script).
// In the middle of level 1 the app goes to the background and comes back.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

TEST(TouchLevel, Level1AndTheBusByFingersWithAndWithoutANotchAndABreakInTheBackground) {
    for (const char* screen : {"", " --safe-area 120,0,0,0"}) {
        SCOPED_TRACE(screen);
        testsupport::TempDir dir;
        const testsupport::GameRun run = testsupport::run_game(
            std::string("--headless --touch --window 2400x1080 --dt 0.05 --frames 12000 --scene MainMenu") + screen +
            " --data-dir " + (dir.path() / "data").string() + " --script " + IRONCONVOY_SOURCE_DIR +
            "/tests/scripts/touch_level1.script");
        ASSERT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("touch_level1.script: passed"), std::string::npos) << run.output;
        // Left the level and came back at the same moment of game time, progress saved on the way.
        std::vector<std::string> moments;
        const std::regex moment(R"(at ([0-9.]+) s of game time)");
        for (auto it = std::sregex_iterator(run.output.begin(), run.output.end(), moment); it != std::sregex_iterator(); ++it)
            moments.push_back((*it)[1].str());
        ASSERT_EQ(moments.size(), 2u) << run.output;
        EXPECT_EQ(moments[0], moments[1]);
        EXPECT_NE(run.output.find("going to the background: frames stop, sound is muted, progress is saved"),
                  std::string::npos)
            << run.output;
    }
}

} // namespace
