// The bot plays the FiringRange through the real executable and input layer: it walks the
// navigation mesh to each target, downs every one and reports the win; the same seed plays
// the same game to the line.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

struct BotRun {
    int status = -1;
    std::string output;
    std::vector<std::string> bot_lines; // "bot: ..." as logged, in order
};

BotRun play(unsigned seed) {
    testsupport::TempDir dir;
    const std::string args = "--headless --dt 0.02 --scene FiringRange --bot --seed " + std::to_string(seed) +
                             " --data-dir " + (dir.path() / "data").string();
    testsupport::GameRun run = testsupport::run_game(args);
    BotRun out{run.status, run.output, {}};
    std::istringstream lines(run.output);
    for (std::string line; std::getline(lines, line);)
        if (auto at = line.find("bot: "); at != std::string::npos) out.bot_lines.push_back(line.substr(at));
    return out;
}

TEST(BotRun, DownsEveryTargetOfTheRangeAndRepeatsForASeed) {
    for (unsigned seed : {3u, 8u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const BotRun first = play(seed);
        EXPECT_EQ(first.status, 0) << first.output;
        ASSERT_FALSE(first.bot_lines.empty()) << first.output;
        EXPECT_EQ(first.bot_lines.back().rfind("bot: won FiringRange in ", 0), 0u) << first.bot_lines.back();
        EXPECT_NE(first.bot_lines.back().find(": 5 down"), std::string::npos) << first.bot_lines.back();
        for (int t = 1; t <= 5; ++t) {
            EXPECT_NE(first.output.find("target Target" + std::to_string(t) + " down"), std::string::npos) << t;
        }
        EXPECT_NE(first.output.find("over the navigation mesh"), std::string::npos) << "it walks the mesh";
        EXPECT_EQ(first.output.find("[warning]"), std::string::npos) << first.output;

        const BotRun again = play(seed);
        EXPECT_EQ(again.bot_lines, first.bot_lines) << "the same seed plays the same game";
    }
}

// An automation script starts the bot and checks its result like any other log line.
TEST(BotRun, AScriptStartsTheBotAndChecksItsWin) {
    testsupport::TempDir dir;
    const auto script = dir.path() / "bot.script";
    {
        std::ofstream out(script);
        out << "wait 10 frames\nbot on 4\nwait 30 seconds\nexpect log bot: won FiringRange\nbot off\n"
               "expect active Player\n";
    }
    const std::string args = "--headless --dt 0.02 --scene FiringRange --data-dir " + (dir.path() / "data").string() +
                             " --script " + script.string();
    testsupport::GameRun run = testsupport::run_game(args);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_NE(run.output.find("bot.script: passed"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("bot: playing FiringRange with seed 4"), std::string::npos) << run.output;
}

} // namespace
