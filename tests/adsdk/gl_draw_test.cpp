// Test ads drawn through OpenGL in a hidden window (needs a display: Xvfb in scripts/check).
// IRONCONVOY_ADS_SHOT_DIR set: also writes the frames as PNG files there, to look at.

#include <cmath>
#include <cstdlib>
#include <string>

#include <GL/glew.h>

#include "adsdk/adsdk_fixture.h"
#include "engine/engine_fixture.h"
#include "platform/device/screen.h"
#include "platform/render/screenshot.h"
#include "platform/render/window.h"
#include "platform/ui/ui_system.h"
#include "support/display.h"

namespace {

using engine::Color;

// Compares colour channels with a tolerance of 0.05, about 12 steps of an 8-bit channel, and
// ignores alpha. The blue background and the dark overlay differ by 0.92 in blue, so they cannot
// be mistaken for each other.
bool near(Color a, Color b) {
    return std::fabs(a.r - b.r) < 0.05f && std::fabs(a.g - b.g) < 0.05f && std::fabs(a.b - b.b) < 0.05f;
}

class AdDrawingTest : public adsdktest::AdSdkTest {};

TEST_F(AdDrawingTest, ABannerAnInterstitialAndARewardedVideoReachTheScreen) {
    device::reset_screen();
    render::Window window;
    TESTSUPPORT_NEEDS(testsupport::open_hidden_window(window, 640, 360));
    // Takes the size the window really got, and 160 dpi makes one dp one pixel, so the banner
    // measures 320 x 50 pixels in the shots.
    device::screen().width = window.drawable_width();
    device::screen().height = window.drawable_height();
    device::screen().dpi = 160.0f;
    {
        // This block ends the world, the systems and the ads before window.close(), while the
        // window they draw into still exists.
        enginetest::World world;
        ui::UiSystem ui(world.engine);
        adsdk::AdSdkSystem ads(world.engine);
        world.engine.add_system(&ads);
        world.engine.add_system(&ui);
        ASSERT_TRUE(ui.attach_gl());
        const char* dir = std::getenv("IRONCONVOY_ADS_SHOT_DIR");
        auto draw = [&](const char* shot_name) {
            glViewport(0, 0, window.drawable_width(), window.drawable_height());
            // Pure blue marks what the frame left undrawn, so the checks below can tell an ad from
            // the background.
            glClearColor(0, 0, 1, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            world.frame();
            if (dir) render::save_screenshot(std::string(dir) + "/" + shot_name);
            return render::read_pixels();
        };

        adsdk::BannerView banner("banner-1", adsdk::AdSize::banner(), adsdk::AdPosition::top);
        adsdk::InterstitialAd interstitial("interstitial-1");
        adsdk::RewardedAd rewarded("rewarded-1");
        banner.load({});
        interstitial.load({});
        rewarded.load(adsdk::AdRequest{}.add_extra("npa", "1").add_extra("rdp", "1"));
        adsdk::wait_worker_idle();
        // Stands in for settle(): the ads system delivers the waiting answers during a frame, and
        // the ads must be loaded before they are shown.
        world.frame();

        render::Image shot = draw("ads_banner_top.png");
        ASSERT_EQ(shot.width, 640);
        // The banner spans x from (640 - 320) / 2 = 160 to 480 and y from 0 to 50, so x = 163 is
        // just inside, while x = 155 and y = 55 are just outside.
        EXPECT_TRUE(near(shot.pixel(163, 25), {0.93f, 0.93f, 0.85f})); // inside the 320 x 50 strip
        EXPECT_TRUE(near(shot.pixel(155, 25), {0, 0, 1}));              // left of it
        EXPECT_TRUE(near(shot.pixel(320, 55), {0, 0, 1}));              // under it

        interstitial.show();
        shot = draw("ads_interstitial.png");
        EXPECT_TRUE(near(shot.pixel(20, 300), {0.05f, 0.05f, 0.08f})); // covers the screen
        EXPECT_TRUE(near(shot.pixel(163, 25), {0.05f, 0.05f, 0.08f})); // and the banner
        adsdk::close_overlay();

        rewarded.show();
        world.frames(20); // 2 s into the countdown
        shot = draw("ads_rewarded.png");
        EXPECT_TRUE(near(shot.pixel(20, 300), {0.05f, 0.05f, 0.08f}));
        adsdk::close_overlay();
        world.frame();
        shot = draw("ads_after.png");
        EXPECT_TRUE(near(shot.pixel(20, 300), {0, 0, 1}));

        // GL is detached while the window is still open. The engine was given plain pointers to
        // both systems, and these locals die before world does, so they are removed first.
        ui.detach_gl();
        world.engine.remove_system(&ui);
        world.engine.remove_system(&ads);
    }
    window.close();
    device::reset_screen();
}

} // namespace
