// Every scene with a camera, drawn by the real executable once on desktop OpenGL 3.3 core
// and once on OpenGL ES 3.0 (Mesa's, through EGL): the two pictures are the same scene,
// pixel for pixel within a small tolerance. A feature that one context lacks, a precision
// difference in a shader or a default-framebuffer read that ES refuses shows up here.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "support/display.h"
#include "support/game_process.h"
#include "support/temp_dir.h"

namespace {

struct Picture {
    int w = 0, h = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> px{nullptr, stbi_image_free};
    explicit Picture(const std::string& path) { px.reset(stbi_load(path.c_str(), &w, &h, nullptr, 4)); }
};

struct Difference {
    int largest = 0;          // of any channel of any pixel, 0..255
    double share_over = 0.0;  // of pixels with a channel off by more than the tolerance
};

Difference compare(const Picture& a, const Picture& b, int tolerance) {
    Difference d;
    long over = 0;
    const long pixels = static_cast<long>(a.w) * a.h;
    for (long i = 0; i < pixels; ++i) {
        int worst = 0;
        for (int c = 0; c < 3; ++c) worst = std::max(worst, std::abs(a.px.get()[i * 4 + c] - b.px.get()[i * 4 + c]));
        d.largest = std::max(d.largest, worst);
        if (worst > tolerance) ++over;
    }
    d.share_over = pixels ? static_cast<double>(over) / static_cast<double>(pixels) : 0.0;
    return d;
}

class ContextMatch : public ::testing::TestWithParam<const char*> {};

TEST_P(ContextMatch, DesktopAndEsDrawTheSamePicture) {
    TESTSUPPORT_NEEDS(testsupport::display_missing());
    // The ES pass of the test suite forces ES everywhere; this test picks each context itself.
    if (std::getenv("IRONCONVOY_GL")) GTEST_SKIP() << "compares both contexts in the desktop pass";
    testsupport::TempDir dir;
    auto shoot = [&](const std::string& name, const std::string& flag) {
        const std::string shot = (dir.path() / (name + ".png")).string();
        const testsupport::GameRun run = testsupport::run_game(
            "--scene " + std::string(GetParam()) + " --frames 20 --dt 0.05 --seed 7 --window 480x270 --screenshot " +
            shot + " --data-dir " + (dir.path() / name).string() + " " + flag);
        EXPECT_EQ(run.status, 0) << run.output;
        return shot;
    };
    const Picture desktop(shoot("desktop", "")), es(shoot("es", "--gles"));
    ASSERT_TRUE(desktop.px && es.px);
    ASSERT_EQ(desktop.w, es.w);
    ASSERT_EQ(desktop.h, es.h);
    const Difference d = compare(desktop, es, 8);
    // A few edge pixels may round the other way; a wrong colour, a missing mesh or text
    // covers far more than a thousandth of the picture.
    EXPECT_LE(d.share_over, 0.001) << "largest channel difference " << d.largest;
    std::printf("%s: largest channel difference %d of 255, %.4f%% of pixels over 8\n", GetParam(), d.largest,
                d.share_over * 100.0);
}

// A driver without desktop OpenGL 3.3 core (Mesa told to offer 3.0 only): the window takes
// ES 3.0 instead, and the scene is still drawn.
TEST(ContextFallback, WithoutDesktopGl33TheWindowTakesEs) {
    TESTSUPPORT_NEEDS(testsupport::display_missing());
    if (std::getenv("IRONCONVOY_GL")) GTEST_SKIP() << "the desktop pass asks for desktop GL first";
    testsupport::TempDir dir;
    const std::string shot = (dir.path() / "shot.png").string();
    setenv("MESA_GL_VERSION_OVERRIDE", "3.0", 1);
    const testsupport::GameRun run = testsupport::run_game("--scene PlatformTest --frames 3 --window 320x180 --screenshot " +
                                                           shot + " --data-dir " + dir.path().string());
    unsetenv("MESA_GL_VERSION_OVERRIDE");
    ASSERT_EQ(run.status, 0) << run.output;
    if (run.output.find("OpenGL 3.3 core on") != std::string::npos)
        GTEST_SKIP() << "this driver does not take MESA_GL_VERSION_OVERRIDE";
    EXPECT_NE(run.output.find("OpenGL ES 3.0 on"), std::string::npos) << run.output;
    const Picture picture(shot);
    ASSERT_TRUE(picture.px);
    EXPECT_EQ(picture.w, 320);
}

INSTANTIATE_TEST_SUITE_P(ScenesWithACamera, ContextMatch,
                         ::testing::Values("SplashScreen", "MainMenu", "modeSelection", "LevelSelection",
                                           "PlayerSelection", "CutScenZombie", "PlatformTest", "AdTest",
                                           "LevelTest", "ArtTest"),
                         [](const ::testing::TestParamInfo<const char*>& scene) { return std::string(scene.param); });

} // namespace
