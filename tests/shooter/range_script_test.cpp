// The FiringRange scene played through the real executable by tests/scripts/range_tour.script:
// stances, lean, jump, every gun, a reload, and every target downed (two by head shots, one
// of them zoomed from third person through the scope).

#include <string>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

TEST(FiringRange, TourScriptDownsEveryTarget) {
    testsupport::TempDir dir;
    const std::string args = std::string("--headless --dt 0.02 --scene FiringRange --data-dir ") +
                             (dir.path() / "data").string() + " --script " + IRONCONVOY_SOURCE_DIR +
                             "/tests/scripts/range_tour.script";
    testsupport::GameRun run = testsupport::run_game(args);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("range_tour.script: passed"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << "the scene loads cleanly:\n" << run.output;
}

} // namespace
