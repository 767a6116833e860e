// Each page of the settings screen played through the real executable: one run changes the
// page's values on the screen, a second run on the same data directory (a restart) finds
// them kept and resets the page (tests/scripts/settings_*.script).

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

testsupport::GameRun RunScript(const std::string& data, const std::string& script, const std::string& scene,
                               const std::string& options = "--dt 0.05") {
    const std::string path = std::string(IRONCONVOY_SOURCE_DIR) + "/tests/scripts/" + script;
    return testsupport::run_game("--headless --scene " + scene + " " + options + " --data-dir " + data +
                                 " --script " + path);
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

// FIRE moved in the editor (main menu), then used at its new place in the firing range on a
// touch-only screen; on a layout never edited the same finger fires nothing.
TEST(SettingsScripts, AButtonMovedInTheTouchEditorWorksAtItsNewPlace) {
    testsupport::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    ExpectPassed(RunScript(data, "settings_touch_editor.script", "MainMenu"), "settings_touch_editor.script");
    const std::string fire = "settings_touch_fire.script";
    ExpectPassed(RunScript(data, fire, "FiringRange", "--touch --dt 0.02"), fire);

    testsupport::TempDir fresh;
    const testsupport::GameRun unmoved =
        RunScript((fresh.path() / "data").string(), fire, "FiringRange", "--touch --dt 0.02");
    EXPECT_EQ(unmoved.status, 1) << unmoved.output;
    EXPECT_NE(unmoved.output.find("no log line contains \"target Target3 down\""), std::string::npos) << unmoved.output;
}

// GAS moved on the editor's DRIVING page (and ON FOOT reset alone), then driven with at its
// new place on the vehicle test ground; on a layout never edited that finger drives nothing.
TEST(SettingsScripts, GasMovedInTheTouchEditorDrivesFromItsNewPlace) {
    testsupport::TempDir dir;
    const std::string data = (dir.path() / "data").string();
    const std::string editor = "settings_touch_driving_editor.script";
    ExpectPassed(RunScript(data, editor, "MainMenu"), editor);
    const std::string gas = "settings_touch_gas.script";
    ExpectPassed(RunScript(data, gas, "VehicleTrack", "--touch"), gas);

    testsupport::TempDir fresh;
    const testsupport::GameRun unmoved = RunScript((fresh.path() / "data").string(), gas, "VehicleTrack", "--touch");
    EXPECT_EQ(unmoved.status, 1) << unmoved.output;
    EXPECT_NE(unmoved.output.find("expect near Jeep Wall 10: they are"), std::string::npos) << unmoved.output;
}

TEST(SettingsScripts, TheArrowsAndEnterWorkTheScreenAndTheBackKeyClosesIt) {
    testsupport::TempDir dir;
    ExpectPassed(RunScript((dir.path() / "data").string(), "settings_keyboard.script", "MainMenu"),
                 "settings_keyboard.script");
}

// The pause panel of level 1: SETTINGS, LARGE text, back to the pause, back to the game.
TEST(SettingsScripts, ThePausePanelOpensTheSettingsAndTheBackKeyClosesThemFirst) {
    testsupport::TempDir dir;
    const testsupport::GameRun run = testsupport::run_game("--headless --level 1 --dt 0.05 --data-dir " +
                                                           (dir.path() / "data").string() + " --script " +
                                                           std::string(IRONCONVOY_SOURCE_DIR) +
                                                           "/tests/scripts/settings_pause.script");
    ExpectPassed(run, "settings_pause.script");
}
