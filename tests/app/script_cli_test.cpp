// --script FILE on the real executable: a passing script ends the run with status 0, a
// failed check with status 1 and the line that failed.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "support/temp_dir.h"

namespace {

struct ScriptedRun {
    int status = -1;
    std::string output; // standard output and standard error together
};

ScriptedRun run_script(const testsupport::TempDir& dir, const std::string& script) {
    std::filesystem::path file = dir.path() / "run.txt";
    std::ofstream(file) << script;
    std::string cmd = std::string(IRONCONVOY_BINARY) + " --headless --scene EngineTest --data-dir " +
                      (dir.path() / "data").string() + " --script " + file.string() + " 2>&1";
    ScriptedRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf;
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.output.append(buf.data(), n);
    int st = pclose(p);
    r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
    return r;
}

TEST(ScriptCli, APassingScriptEndsTheRunWithStatus0) {
    testsupport::TempDir dir;
    ScriptedRun r = run_script(dir, "# smoke\nexpect scene EngineTest\nwait 3 frames\n"
                                    "expect log New Game Creation Successful\nhold axis Horizontal 1\n"
                                    "wait 0.5 seconds\nscreenshot shot.png\n");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("script " + (dir.path() / "run.txt").string() + ": passed"), std::string::npos)
        << r.output;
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
