/*
 * Checks the process-wide screen record in two settings. Without SDL video, fixed values stand and
 * changes made by hand survive a refresh; with SDL's dummy driver, a refresh copies in the display
 * mode and applies the stored sleep timeout. The fixture resets the record around each test so
 * that neither sees the other's changes.
 */
#include "platform/device/screen.h"

#include <SDL2/SDL.h> // tests see no SDL include path of their own

#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/device/application.h"

namespace {

class ScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        device::set_headless(true);
        device::reset_screen();
    }
    void TearDown() override { device::reset_screen(); }
};

TEST_F(ScreenTest, HeadlessValuesAreFixedAndKeptWithoutVideo) {
    device::Screen& s = device::screen();
    EXPECT_EQ(s.width, 1280);
    EXPECT_EQ(s.height, 720);
    EXPECT_EQ(s.refresh_rate, 60);
    EXPECT_EQ(s.sleep_timeout, device::never_sleep);
    EXPECT_EQ(s.target_frame_rate, device::platform_frame_rate);
    EXPECT_FLOAT_EQ(s.density(), 1.0f);

    // Density is expected to be dpi / 160, so 480 gives 3.0.
    s.dpi = 480.0f;
    s.width = 2400;
    device::refresh_screen_from_display();
    device::set_sleep_timeout(30);
    EXPECT_EQ(s.width, 2400);
    EXPECT_FLOAT_EQ(s.density(), 3.0f);
    EXPECT_EQ(s.sleep_timeout, 30);
}

TEST_F(ScreenTest, WithVideoTheDisplayFillsTheRecordAndNeverSleepHoldsTheScreenSaver) {
    // SDL chooses its driver during initialisation, so this must come first.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << SDL_GetError();
    SDL_DisplayMode mode{};
    ASSERT_EQ(SDL_GetCurrentDisplayMode(0, &mode), 0);
    ASSERT_NE(mode.w, 1280); // so the test tells a refresh from the headless value

    // A finite timeout leaves the screen saver enabled, so the later SDL_FALSE must come from the
    // refresh.
    device::set_sleep_timeout(30);
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_TRUE);
    // Set before the window existed: the refresh applies it.
    device::screen().sleep_timeout = device::never_sleep;
    device::refresh_screen_from_display();
    EXPECT_EQ(SDL_IsScreenSaverEnabled(), SDL_FALSE);
    EXPECT_EQ(device::screen().width, mode.w);
    EXPECT_EQ(device::screen().height, mode.h);

    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

} // namespace
