// The splash and main menu played through the real executable, as a new player would, by
// the automation scripts in tests/scripts/menus_*.script.

#include <gtest/gtest.h>

#include <string>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

testsupport::GameRun RunScript(const std::string& scene, const std::string& script) {
    testsupport::TempDir dir;
    const std::string path = std::string(IRONCONVOY_SOURCE_DIR) + "/tests/scripts/" + script;
    return testsupport::run_game("--headless --scene " + scene + " --dt 0.05 --data-dir " +
                                 (dir.path() / "data").string() + " --script " + path);
}

TEST(MenusScripts, PlayTheFrontEndAsANewPlayer) {
    struct Case {
        const char* scene;
        const char* script;
    };
    const Case cases[] = {
        {"SplashScreen", "menus_splash_to_menu.script"},
        {"SplashScreen", "menus_sound_toggle.script"},
        {"MainMenu", "menus_reset_progress.script"},
        {"MainMenu", "menus_story.script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        testsupport::GameRun r = RunScript(c.scene, c.script);
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_NE(r.output.find(std::string(c.script) + ": passed"), std::string::npos) << r.output;
    }
}

// The script ends with QUIT, which stops the run before its last, failing, check.
TEST(MenusScripts, EveryPanelOpensClosesAndTheQuitButtonEndsTheRun) {
    testsupport::GameRun r = RunScript("MainMenu", "menus_panels.script");
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("StillRunningAfterQuit"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("Iron Convoy stopped"), std::string::npos) << r.output;
}

} // namespace
