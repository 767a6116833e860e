// Going to the background and back, as a phone does it, in the real executable: the script
// sends SDL's app events; in a windowed run they come back through the window's event loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <regex>
#include <string>
#include <vector>

#include "support/display.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

std::vector<std::string> all_matches(const std::string& text, const std::regex& pattern) {
    std::vector<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1].str());
    return out;
}

TEST(AppLifecycle, TheGameStopsInTheBackgroundSavesAndGoesOnWhereItWas) {
    for (const char* mode : {"--headless", "--window 640x360"}) {
        SCOPED_TRACE(mode);
        if (std::string(mode) != "--headless") {
            TESTSUPPORT_NEEDS(testsupport::display_missing());
        }
        testsupport::TempDir dir;
        const testsupport::GameRun run = testsupport::run_game(
            std::string(mode) + " --scene EngineTest --dt 0.05 --data-dir " + dir.path().string() + " --script " +
            IRONCONVOY_SOURCE_DIR + "/tests/scripts/app_background.script");
        ASSERT_EQ(run.status, 0) << run.output;
        // Left and came back at the same moment of game time.
        const auto moments = all_matches(run.output, std::regex(R"(at ([0-9.]+) s of game time)"));
        ASSERT_EQ(moments.size(), 2u) << run.output;
        EXPECT_EQ(moments[0], moments[1]);
        // The 30 turns in the background ran no frame: game time is the frames' time alone.
        std::smatch end;
        ASSERT_TRUE(std::regex_search(run.output, end, std::regex(R"(ran (\d+) frames.* after ([0-9.]+) s of game time)")));
        EXPECT_NEAR(std::stod(end[2].str()), std::stoi(end[1].str()) * 0.05, 1e-6) << run.output;
        EXPECT_LT(std::stoi(end[1].str()), 30);
    }
}

} // namespace
