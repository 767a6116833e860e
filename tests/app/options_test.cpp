/*
 * Hands argument lists straight to app::parse_options, with no game process started, and checks
 * the result it returns. One test walks a table of accepted and refused lists and looks at the
 * verdict and the error text; the other reads the parsed values back out of two accepted lists.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

// One row of the table. The fragment is looked up only when ok is false, so accepted rows leave it
// empty.
struct Case {
    std::vector<std::string> args;
    bool ok;
    std::string error_fragment;
};

TEST(Options, ParsesOrRefusesWithOneClearLine) {
    // Many rows sit at an edge: 0 frames is accepted while -3 is refused. "--frames --headless"
    // must report a missing value, not a bad one, whereas "-3" is taken as the value and then
    // refused.
    const Case cases[] = {
        {{}, true, ""},
        {{"--headless", "--scene", "MainMenu", "--frames", "5", "--dt", "0.02", "--seed", "7", "--data-dir", "/tmp/x"}, true, ""},
        {{"--frames", "0"}, true, ""},
        {{"--bogus"}, false, "unknown option \"--bogus\""},
        {{"--frames"}, false, "--frames needs a value"},
        {{"--frames", "--headless"}, false, "--frames needs a value"},
        {{"--frames", "-3"}, false, "bad value for --frames"},
        {{"--frames", "5x"}, false, "bad value for --frames"},
        {{"--dt", "0"}, false, "bad value for --dt"},
        {{"--dt", "nan"}, false, "bad value for --dt"},
        {{"--dt", "2"}, false, "bad value for --dt"},
        {{"--seed", "-1"}, false, "bad value for --seed"},
        {{"--scene"}, false, "--scene needs a value"},
        {{"--window", "1280x720", "--fullscreen", "--screenshot", "a.png", "--script", "s.txt"}, true, ""},
        {{"--window", "1280"}, false, "bad value for --window"},
        {{"--window", "10x10"}, false, "bad value for --window"},
        {{"--window", "axb"}, false, "bad value for --window"},
        {{"--gles", "--touch", "--safe-area", "120,0,0,0", "--frame-cap", "30"}, true, ""},
        {{"--safe-area", "120,0,0"}, false, "bad value for --safe-area"},
        {{"--safe-area", "120,0,0,0,5"}, false, "bad value for --safe-area"},
        {{"--safe-area", "-1,0,0,0"}, false, "bad value for --safe-area"},
        {{"--safe-area", "1,,0,0"}, false, "bad value for --safe-area"},
        {{"--frame-cap", "0"}, false, "bad value for --frame-cap"},
        {{"--frame-cap", "fast"}, false, "bad value for --frame-cap"},
    };
    for (const Case& c : cases) {
        auto r = app::parse_options(c.args);
        std::string joined;
        // The loop sets no trace, so the joined arguments are what identifies the failing row in
        // the messages below.
        for (auto& a : c.args) joined += a + " ";
        EXPECT_EQ(r.ok(), c.ok) << joined << "-> " << r.error;
        if (!c.ok) {
            EXPECT_NE(r.error.find(c.error_fragment), std::string::npos) << joined << "-> " << r.error;
            EXPECT_EQ(r.error.find('\n'), std::string::npos) << "error must be one line";
        }
    }
}

TEST(Options, KeepsValues) {
    auto r = app::parse_options({"--headless", "--scene", "MainMenu", "--frames", "5", "--dt", "0.25", "--seed", "42", "--data-dir", "D"});
    // Stops here on a refused list, before the values below are dereferenced.
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.scene, "MainMenu");
    EXPECT_EQ(*r.options.frames, 5);
    EXPECT_DOUBLE_EQ(*r.options.dt, 0.25);
    EXPECT_EQ(*r.options.seed, 42u);
    EXPECT_EQ(r.options.data_dir, "D");

    auto phone = app::parse_options({"--gles", "--touch", "--safe-area", "120,8,0,40", "--frame-cap", "30"});
    ASSERT_TRUE(phone.ok());
    EXPECT_TRUE(phone.options.gles);
    EXPECT_TRUE(phone.options.touch);
    // The four numbers differ from one another, so a swapped order would fail; they are expected
    // in the order typed.
    EXPECT_EQ(*phone.options.safe_area, (std::array<int, 4>{120, 8, 0, 40}));
    EXPECT_EQ(*phone.options.frame_cap, 30);
}

} // namespace
