// Each page of the settings screen played through the real executable: one run changes the
// page's values on the screen, a second run on the same data directory (a restart) finds
// them kept and resets the page (tests/scripts/settings_*.script).

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

testsupport::GameRun RunScript(const std::string& data, const std::string& script, const std::string& scene,
                               const std::string& extra = "") {
    const std::string path = std::string(IRONCONVOY_SOURCE_DIR) + "/tests/scripts/" + script;
    return testsupport::run_game("--headless --scene " + scene + " --dt 0.05 --data-dir " + data + " --script " +
                                 path + extra);
}

void ExpectPassed(const testsupport::GameRun& r, const std::string& script) {
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find(script + ": passed"), std::string::npos) << r.output;
}

} // namespace

TEST(SettingsScripts, EveryPageKeepsItsValuesAcrossARestartAndResets) {
    for (const char* page : {"audio", "controls", "graphics", "interface", "privacy"}) {
        SCOPED_TRACE(page);
        testsupport::TempDir dir;
        const std::string data = (dir.path() / "data").string();
        const std::string change = std::string("settings_") + page + "_change.script";
        const std::string kept = std::string("settings_") + page + "_kept.script";
        ExpectPassed(RunScript(data, change, "MainMenu"), change);
        ExpectPassed(RunScript(data, kept, "MainMenu"), kept);
    }
}
