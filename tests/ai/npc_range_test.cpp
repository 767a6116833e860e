// NpcRange played through the real executable by the scripts in tests/scripts/npc_*.script
// (written by scripts/scenes/generate_npc_range.py).

#include <string>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

// Runs the game headless on one script with a fixed step of 0.02, and the tests judge it by exit
// status and printed output. The temporary data directory lives until the run has ended, so runs
// share no saved data.
testsupport::GameRun play(const std::string& script) {
    testsupport::TempDir dir;
    const std::string args = std::string("--headless --dt 0.02 --scene NpcRange --data-dir ") + (dir.path() / "data").string() +
                             " --script " + IRONCONVOY_SOURCE_DIR + "/tests/scripts/" + script;
    return testsupport::run_game(args);
}

TEST(NpcRange, AGuardThatSeesThePlayerAtRangeShootsAndHurtsThem) {
    testsupport::GameRun run = play("npc_guard.script");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("npc Guard hit the player"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("[warning]"), std::string::npos) << "the scene loads cleanly:\n" << run.output;
}

TEST(NpcRange, ACrouchedPlayerPassesUnseenWhereAStandingOneIsShot) {
    testsupport::GameRun run = play("npc_sneak.script");
    EXPECT_EQ(run.status, 0) << run.output;
    // A missing line proves something only together with the zero status above, since a run that
    // broke off early would not print it either.
    EXPECT_EQ(run.output.find("hit the player"), std::string::npos) << run.output;
}

TEST(NpcRange, AFriendlySquadFollowsThePlayerAcrossTheBaseAndFightsAnEnemy) {
    testsupport::GameRun run = play("npc_squad.script");
    // The exit status alone decides here, so the script has to do the checking.
    EXPECT_EQ(run.status, 0) << run.output;
}

} // namespace
