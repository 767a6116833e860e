// The selection scenes and the shop played through the real executable by the scripts in
// tests/scripts/select_*.script, headless on a virtual clock.

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

// One run of the game. The script name also becomes the test's name, so it has to begin with a
// prefix of seven characters, such as "select_", and contain a dot.
struct ScriptCase {
    const char* script;
    const char* scene;
    bool with_ads; // the test network answering at once, overlays closing themselves
};

class SelectScripts : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SelectScripts, PassesThroughTheRealGame) {
    const ScriptCase& c = GetParam();
    // Each test hands the game its own data directory, so nothing saved by one script is there for
    // the next. The directory must outlive run_game, which reads and writes inside it.
    testsupport::TempDir dir;
    std::string args = std::string("--headless --dt 0.05 --scene ") + c.scene + " --data-dir " +
                       (dir.path() / "data").string() + " --script " + IRONCONVOY_SOURCE_DIR +
                       "/tests/scripts/" + c.script;
    if (c.with_ads) {
        const std::filesystem::path ads = dir.path() / "ads.json";
        // The stream is a temporary that closes at the end of this statement, so the settings are
        // fully on disk before the game is started.
        std::ofstream(ads) << R"({"latency": 0, "init_latency": 0, "countdown": 1.0, "auto_close": 2.0})";
        args += " --ads " + ads.string();
    }
    testsupport::GameRun run = testsupport::run_game(args);
    EXPECT_EQ(run.status, 0) << run.output;
    // The exit status alone would not show that this script ran to its end, so its "passed" line
    // is looked for as well. Both checks print the game's output on failure.
    EXPECT_NE(run.output.find(std::string(c.script) + ": passed"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Select, SelectScripts,
                         ::testing::Values(ScriptCase{"select_flow.script", "modeSelection", false},
                                           ScriptCase{"select_locks.script", "modeSelection", false},
                                           ScriptCase{"select_shop_buy.script", "PlayerSelection", false},
                                           ScriptCase{"select_watch_ad.script", "SplashScreen", true}),
                         [](const ::testing::TestParamInfo<ScriptCase>& test) {
                             // "select_shop_buy.script" -> "ShopBuy"
                             const std::string file = test.param.script;
                             std::string name;
                             bool upper = true;
                             // Takes what lies between the prefix and the dot: in
                             // "select_shop_buy.script" the dot is at 15, so 8 characters from 7
                             // give "shop_buy".
                             for (char ch : file.substr(7, file.find('.') - 7)) {
                                 if (ch == '_') {
                                     upper = true;
                                     continue;
                                 }
                                 // The arithmetic fits lower-case letters only, so a script name
                                 // with a digit straight after an underscore would give a wrong
                                 // character.
                                 name += upper ? static_cast<char>(ch - 'a' + 'A') : ch;
                                 upper = false;
                             }
                             return name;
                         });

} // namespace
