// The selection scenes and the shop played through the real executable by the scripts in
// tests/scripts/select_*.script, headless on a virtual clock.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

struct ScriptCase {
    const char* script;
    const char* scene;
    bool with_ads; // the test network answering at once, overlays closing themselves
    // Rows that leave this out get false, so only a case that needs the cut-down assets names it.
    bool without_gameplay = false; // the game's assets less the "GamePlay" scene
};

// The game's assets as links, less the gameplay scene: a load of it cannot happen.
std::filesystem::path AssetsWithoutGamePlay(const std::filesystem::path& root) {
    namespace fs = std::filesystem;
    // This is the compile-time macro; the test below sets an environment variable of the same
    // name. The path has to be absolute, because a relative link target would be resolved from the
    // link's own directory.
    const fs::path assets = IRONCONVOY_ASSET_DIR;
    for (const auto& entry : fs::directory_iterator(assets))
        if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), root / entry.path().filename());
    // A real directory, not a link: linking "scenes" whole would bring GamePlay.json back in. Its
    // files are linked one by one instead. The root must already exist and be empty, since
    // creating a link over an existing name throws.
    fs::create_directory(root / "scenes");
    for (const auto& entry : fs::directory_iterator(assets / "scenes"))
        if (entry.path().filename() != "GamePlay.json") fs::create_symlink(entry.path(), root / "scenes" / entry.path().filename());
    return root;
}

class SelectScripts : public ::testing::TestWithParam<ScriptCase> {};

// Builds the command line for one case, runs the game to its end and checks the result. The
// temporary directory holds the save data, the ad settings and the linked assets, so it has to
// live until the run is over.
TEST_P(SelectScripts, PassesThroughTheRealGame) {
    const ScriptCase& c = GetParam();
    testsupport::TempDir dir;
    std::string args = std::string("--headless --dt 0.05 --scene ") + c.scene + " --data-dir " +
                       (dir.path() / "data").string() + " --script " + IRONCONVOY_SOURCE_DIR +
                       "/tests/scripts/" + c.script;
    if (c.with_ads) {
        const std::filesystem::path ads = dir.path() / "ads.json";
        // The unnamed stream closes at the end of this statement, so the settings are on disk
        // before the game starts.
        std::ofstream(ads) << R"({"latency": 0, "init_latency": 0, "countdown": 1.0, "auto_close": 2.0})";
        args += " --ads " + ads.string();
    }
    if (c.without_gameplay) {
        std::filesystem::create_directory(dir.path() / "assets");
        // setenv copies the string, so the temporary path may go away after this line.
        setenv("IRONCONVOY_ASSET_DIR", AssetsWithoutGamePlay(dir.path() / "assets").c_str(), 1);
    }
    testsupport::GameRun run = testsupport::run_game(args);
    // Cleared after each run, set or not, so that the reduced assets don't carry over to a later
    // case in the same process.
    unsetenv("IRONCONVOY_ASSET_DIR");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find(std::string(c.script) + ": passed"), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Select, SelectScripts,
                         ::testing::Values(ScriptCase{"select_flow.script", "modeSelection", false},
                                           ScriptCase{"select_locks.script", "modeSelection", false},
                                           ScriptCase{"select_shop_buy.script", "PlayerSelection", false},
                                           ScriptCase{"select_watch_ad.script", "SplashScreen", true},
                                           ScriptCase{"select_back_key.script", "MainMenu", false},
                                           ScriptCase{"select_failed_load.script", "PlayerSelection", false, true}),
                         [](const ::testing::TestParamInfo<ScriptCase>& test) {
                             // "select_shop_buy.script" -> "ShopBuy"
                             const std::string file = test.param.script;
                             std::string name;
                             bool upper = true;
                             // Drops the 7 characters of "select_" and the extension: in
                             // "select_shop_buy.script" the dot is at 15, so 8 characters remain,
                             // "shop_buy". Underscores are dropped and the letter after each is
                             // raised. Names must stay unique within the suite.
                             for (char ch : file.substr(7, file.find('.') - 7)) {
                                 if (ch == '_') {
                                     upper = true;
                                     continue;
                                 }
                                 // Works for lowercase ASCII letters only, so each word of a
                                 // script name has to start with one.
                                 name += upper ? static_cast<char>(ch - 'a' + 'A') : ch;
                                 upper = false;
                             }
                             return name;
                         });

} // namespace
