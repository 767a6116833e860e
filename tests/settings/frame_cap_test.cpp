// The frame-rate cap holds on the virtual clock: a headless run paces its frames the way a
// window paces real ones, so 120 frames asked for at 120 a second take as long as the cap
// says. The settings are written before the run, as a player's earlier session left them.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

void WriteSettings(const std::filesystem::path& data, const std::vector<std::pair<std::string, int>>& values) {
    device::set_data_directory(data);
    device::reset_preferences();
    for (const auto& [key, value] : values) device::preferences().set_int(key, value);
    ASSERT_TRUE(device::preferences().retry_pending(true));
    device::reset_preferences();
    device::set_data_directory({});
}

// "after 4.000 s of game time" from the run's last line.
double GameSeconds(const std::string& output) {
    const std::size_t at = output.find(" after ");
    double seconds = -1;
    if (at != std::string::npos) std::sscanf(output.c_str() + at, " after %lf s of game time", &seconds);
    return seconds;
}

} // namespace

TEST(FrameCap, OneHundredTwentyFramesTakeAsLongAsTheCapSays) {
    struct Case {
        const char* label;
        std::vector<std::pair<std::string, int>> settings;
        double seconds;
    };
    const Case cases[] = {
        {"30", {{"Settings.FrameCap", 0}}, 4.0},
        {"60", {{"Settings.FrameCap", 1}}, 2.0},
        {"uncapped", {{"Settings.FrameCap", 2}}, 1.0},
        {"battery saver over uncapped", {{"Settings.FrameCap", 2}, {"Settings.BatterySaver", 1}}, 4.0},
        {"never set", {}, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        testsupport::TempDir dir;
        WriteSettings(dir.path(), c.settings);
        const testsupport::GameRun r = testsupport::run_game("--headless --scene EngineTest --dt 0.00833333333333 "
                                                             "--frames 120 --data-dir " + dir.path().string());
        ASSERT_EQ(r.status, 0) << r.output;
        EXPECT_NEAR(GameSeconds(r.output), c.seconds, 0.002) << r.output;
    }
}

TEST(FrameCap, ThePlatformsOwnCapStaysWhenTheSettingAsksForMore) {
    testsupport::TempDir dir;
    WriteSettings(dir.path(), {{"Settings.FrameCap", 1}}); // 60 asked for on a 30 phone
    const testsupport::GameRun r = testsupport::run_game("--headless --scene EngineTest --dt 0.00833333333333 "
                                                         "--frames 120 --frame-cap 30 --data-dir " + dir.path().string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NEAR(GameSeconds(r.output), 4.0, 0.002) << r.output;
}
