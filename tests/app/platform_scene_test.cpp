// The showcase scene as a player sees it: the real executable in a window (on the virtual
// display scripts/check provides), its screenshot read back and looked at pixel by pixel,
// and the automation script that taps its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stb/stb_image.h>

#include "support/display.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

int run(const std::string& args) { return testsupport::run_game(args).status; }

struct Png {
    int w = 0, h = 0;
    unsigned char* px = nullptr;
    explicit Png(const std::string& path) { px = stbi_load(path.c_str(), &w, &h, nullptr, 4); }
    ~Png() { stbi_image_free(px); }
    // Colour at a point given as a fraction of the width and height (top-left origin).
    std::array<int, 3> at(double fx, double fy) const {
        const int x = static_cast<int>(fx * (w - 1)), y = static_cast<int>(fy * (h - 1));
        const unsigned char* p = px + 4 * (y * w + x);
        return {p[0], p[1], p[2]};
    }
    // The brightest channel sum inside a box given in fractions.
    int brightest(double x0, double y0, double x1, double y1) const {
        int best = 0;
        for (int y = static_cast<int>(y0 * h); y < static_cast<int>(y1 * h); ++y)
            for (int x = static_cast<int>(x0 * w); x < static_cast<int>(x1 * w); ++x) {
                const unsigned char* p = px + 4 * (y * w + x);
                best = std::max(best, p[0] + p[1] + p[2]);
            }
        return best;
    }
};

TEST(PlatformScene, ScriptTapsTheButtonAndItsHandlerRuns) {
    testsupport::TempDir dir;
    EXPECT_EQ(run("--headless --scene PlatformTest --script " + std::string(IRONCONVOY_SOURCE_DIR) +
                  "/tests/scripts/platform_tap.script --data-dir " + dir.path().string()),
              0);
}

TEST(PlatformScene, ScreenshotShowsClearColourLitMeshAndText) {
    TESTSUPPORT_NEEDS(testsupport::display_missing());
    for (const char* size : {"1280x720", "2400x1080"}) {
        SCOPED_TRACE(size);
        testsupport::TempDir dir;
        const std::string shot = (dir.path() / "shot.png").string();
        ASSERT_EQ(run("--scene PlatformTest --frames 3 --window " + std::string(size) + " --screenshot " + shot +
                      " --data-dir " + dir.path().string()),
                  0);
        Png png(shot);
        ASSERT_NE(png.px, nullptr);

        // Sky between the title and the badge: the camera's clear colour #20304A.
        auto sky = png.at(0.55, 0.2);
        EXPECT_NEAR(sky[0], 0x20, 6);
        EXPECT_NEAR(sky[1], 0x30, 6);
        EXPECT_NEAR(sky[2], 0x4A, 6);

        // The crate in the middle: orange, lit well above the ambient-only shade of its colour.
        auto crate = png.at(0.5, 0.5);
        EXPECT_GT(crate[0], crate[1]);
        EXPECT_GT(crate[1], crate[2]);
        EXPECT_GT(crate[0], 110);

        // White title letters in the top-left corner, over the dark sky.
        EXPECT_GT(png.brightest(0.02, 0.03, 0.35, 0.12), 3 * 230);
        // The red button in the bottom-right corner.
        auto button = png.at(0.84, 0.93);
        EXPECT_GT(button[0], 150);
        EXPECT_LT(button[1], 90);
    }
}

} // namespace
