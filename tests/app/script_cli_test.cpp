// --script FILE on the real executable: a passing script ends the run with status 0, a
// failed check with status 1 and the line that failed.
#include <gtest/gtest.h>

#include <fstream>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

using ScriptedRun = testsupport::GameRun;

// The caller owns the directory, so the script file outlasts the run and the tests can rebuild its
// path for the messages they expect.
ScriptedRun run_script(const testsupport::TempDir& dir, const std::string& script) {
    std::filesystem::path file = dir.path() / "run.txt";
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // game process opens it.
    std::ofstream(file) << script;
    return testsupport::run_game("--headless --scene EngineTest --data-dir " + (dir.path() / "data").string() +
                                 " --script " + file.string());
}

TEST(ScriptCli, AScriptCutShortByFramesFailsWithTheStepItWasOn) {
    testsupport::TempDir dir;
    std::filesystem::path file = dir.path() / "run.txt";
    std::ofstream(file) << "wait 50 frames\nexpect scene Nowhere\n";
    ScriptedRun r = testsupport::run_game("--headless --scene EngineTest --frames 10 --data-dir " +
                                          (dir.path() / "data").string() + " --script " + file.string());
    EXPECT_EQ(r.status, 1) << r.output;
    EXPECT_NE(r.output.find("the script did not finish: script " + file.string() + ":1: wait 50 frames"),
              std::string::npos)
        << r.output;
}

TEST(ScriptCli, APassingScriptEndsTheRunWithStatus0) {
    testsupport::TempDir dir;
    ScriptedRun r = run_script(dir, "# smoke\nexpect scene EngineTest\nwait 3 frames\n"
                                    "expect log New Game Creation Successful\nhold axis Horizontal 1\n"
                                    "wait 0.5 seconds\nscreenshot shot.png\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("script " + (dir.path() / "run.txt").string() + ": passed"), std::string::npos)
        << r.output;
    // A screenshot without a window is reported and skipped; the status of 0 above shows that it
    // does not fail the script.
    EXPECT_NE(r.output.find("no window, screenshot shot.png skipped"), std::string::npos) << r.output;
}

TEST(ScriptCli, AFailedCheckPrintsItsLineAndEndsWithStatus1) {
    testsupport::TempDir dir;
    ScriptedRun r = run_script(dir, "wait 1 frames\nexpect scene MainMenu\n");
    EXPECT_EQ(r.status, 1) << r.output;
    std::string expected =
        "script " + (dir.path() / "run.txt").string() + ":2: expect scene MainMenu: active scene is EngineTest";
    EXPECT_NE(r.output.find(expected), std::string::npos) << r.output;
}

TEST(ScriptCli, AScriptThatDoesNotParseStopsTheRunBeforeItStarts) {
    testsupport::TempDir dir;
    ScriptedRun r = run_script(dir, "wait 1 frames\nfly away\n");
    EXPECT_NE(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(":2: fly away: unknown command \"fly\""), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("ran "), std::string::npos) << r.output;
}

} // namespace
