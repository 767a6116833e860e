// The cut scene scene run by the real executable, headless on the virtual clock: its
// automation script skips the story and waits for the request of the gameplay scene.

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

TEST(StoryScript, SkippingTheCutSceneShowsTheLoadingPictureThenAsksForGamePlay) {
    testsupport::TempDir dir;
    const testsupport::GameRun run = testsupport::run_game(
        "--headless --scene CutScenZombie --dt 0.05 --data-dir " + dir.path().string() + " --script " +
        std::string(IRONCONVOY_SOURCE_DIR) + "/tests/scripts/story_cutscene.script");
    EXPECT_EQ(run.status, 0) << run.output;
    // The scene file is clean: every component and reference it names exists.
    EXPECT_EQ(run.output.find("scene file \"assets/scenes/CutScenZombie.json\""), std::string::npos)
        << run.output;
}

} // namespace
