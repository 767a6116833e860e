// A sample of the campaign through the real executable: the bot goes straight into levels
// 1, 2, 10, 19, 50 and 100 of "GamePlay" with --level, as the menus would start them, armed
// as a player who reached the level would be, and must win each as the level's own result
// panel says; level 10 also needs the bus. A level that can no longer be won fails here
// (scripts/campaign plays them all).

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

struct LevelRun {
    int status = -1;
    std::string output;
    std::vector<std::string> bot_lines; // "bot: ..." as logged, in order
};

LevelRun play_level(int level, unsigned seed) {
    testsupport::TempDir dir;
    const std::string args = "--headless --dt 0.02 --bot --level " + std::to_string(level) + " --seed " +
                             std::to_string(seed) + " --data-dir " + (dir.path() / "data").string();
    testsupport::GameRun run = testsupport::run_game(args);
    LevelRun out{run.status, run.output, {}};
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (auto at = line.find("bot: "); at != std::string::npos) out.bot_lines.push_back(line.substr(at));
    return out;
}

bool logged(const LevelRun& run, const std::string& text) {
    for (const std::string& line : run.bot_lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

TEST(BotLevels, WinsASampleOfTheCampaignThroughTheRealStart) {
    for (int level : {1, 2, 10, 19, 50, 100}) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelRun run = play_level(level, 1);
        ASSERT_FALSE(run.bot_lines.empty()) << run.output;
        EXPECT_EQ(run.status, 0) << run.output;
        EXPECT_NE(run.output.find("level " + std::to_string(level) + " chosen"), std::string::npos) << run.output;
        EXPECT_EQ(run.bot_lines.front(), "bot: playing level " + std::to_string(level) + " with seed 1");
        // "bot: won level 10 in 72.5 s: 12 kills, 8 head shots, 1600 coins"
        const std::string& result = run.bot_lines.back();
        EXPECT_EQ(result.rfind("bot: won level " + std::to_string(level) + " in ", 0), 0u) << result;
        EXPECT_NE(result.find(" kills, "), std::string::npos) << result;
        EXPECT_NE(result.find(" coins"), std::string::npos) << result;
        EXPECT_NE(result.find(": " + std::to_string(level + 2) + " kills"), std::string::npos)
            << "every one of the level's n + 2 enemies: " << result;
        // The 19 briefings tell the story of levels 1 to 19; later levels start without one.
        EXPECT_EQ(logged(run, "the briefing is up"), level <= 19) << "the briefing is tapped away as a player would";
        // A player reaching level 1 or 2 holds 0 or 300 coins, short of the SMG's 500; by level 10
        // 6,300, and buys the machine gun (3,500), as he does later with far more.
        const bool armed = level >= 10;
        EXPECT_EQ(run.output.find("shop: bought gun 5 for 3500 coins") != std::string::npos, armed) << run.output;
        EXPECT_NE(run.output.find(armed ? "shop: playing with gun 5" : "shop: playing with gun 0"), std::string::npos);
        if (level == 10) {
            EXPECT_TRUE(logged(run, "getting in")) << "level 10 is played in the bus";
            EXPECT_TRUE(logged(run, "driving ")) << run.output;
        }
    }
}

TEST(BotLevels, ALevelRepeatsForASeed) {
    const LevelRun first = play_level(2, 5);
    const LevelRun again = play_level(2, 5);
    ASSERT_FALSE(first.bot_lines.empty()) << first.output;
    EXPECT_EQ(again.bot_lines, first.bot_lines) << "the same seed plays the same level";
}

TEST(BotLevels, RejectsALevelOutsideTheCampaignAndAnotherScene) {
    for (const char* args : {"--headless --bot --level 0", "--headless --bot --level 101",
                             "--headless --bot --level two", "--headless --level 3 --scene FiringRange"}) {
        SCOPED_TRACE(args);
        const testsupport::GameRun run = testsupport::run_game(args);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.output.find("--level"), std::string::npos) << run.output;
    }
}

} // namespace
