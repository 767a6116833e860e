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
#include "platform/ui/gui.h"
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

// One frame over a blue clear, read back (and kept as a PNG in IRONCONVOY_ADS_SHOT_DIR).
render::Image draw_frame(render::Window& window, enginetest::World& world, const char* shot_name) {
    glViewport(0, 0, window.drawable_width(), window.drawable_height());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    world.frame();
    if (const char* dir = std::getenv("IRONCONVOY_ADS_SHOT_DIR"))
        render::save_screenshot(std::string(dir) + "/" + shot_name);
    return render::read_pixels();
}

TEST_F(AdDrawingTest, ABannerAnInterstitialAndARewardedVideoReachTheScreen) {
    device::reset_screen();
    render::Window window;
    TESTSUPPORT_NEEDS(testsupport::open_hidden_window(window, 640, 360));
    device::screen().width = window.drawable_width();
    device::screen().height = window.drawable_height();
    device::screen().dpi = 160.0f;
    {
        enginetest::World world;
        ui::UiSystem ui(world.engine);
        adsdk::AdSdkSystem ads(world.engine);
        world.engine.add_system(&ads);
        world.engine.add_system(&ui);
        ASSERT_TRUE(ui.attach_gl());
        auto draw = [&](const char* shot_name) { return draw_frame(window, world, shot_name); };

        adsdk::BannerView banner("banner-1", adsdk::AdSize::banner(), adsdk::AdPosition::top);
        adsdk::InterstitialAd interstitial("interstitial-1");
        adsdk::RewardedAd rewarded("rewarded-1");
        banner.load({});
        interstitial.load({});
        rewarded.load(adsdk::AdRequest{}.add_extra("npa", "1").add_extra("rdp", "1"));
        adsdk::wait_worker_idle();
        world.frame();

        render::Image shot = draw("ads_banner_top.png");
        ASSERT_EQ(shot.width, 640);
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

        ui.detach_gl();
        world.engine.remove_system(&ui);
        world.engine.remove_system(&ads);
    }
    window.close();
    device::reset_screen();
}

// A game's immediate-mode panel in the GUI's top-left corner.
class CornerPanel : public engine::Component {
public:
    void on_gui() override {
        gui::Style green = gui::box_style();
        green.background = Color(0, 1, 0, 1);
        gui::box({0, 200, 200, 100}, "", green);
    }
};

// A phone held sideways, 2400 x 1080, with a notch covering the left 120 pixels: the full
// width banner and the GUI keep right of it, a full-screen ad's backdrop covers it too.
TEST_F(AdDrawingTest, ANotchedPhoneKeepsBannersAndTheGuiInTheSafeArea) {
    device::reset_screen();
    render::Window window;
    TESTSUPPORT_NEEDS(testsupport::open_hidden_window(window, 2400, 1080));
    ASSERT_EQ(window.drawable_width(), 2400);
    device::screen().width = window.drawable_width();
    device::screen().height = window.drawable_height();
    device::screen().dpi = 160.0f;
    device::screen().safe_insets = {120, 0, 0, 0};
    {
        enginetest::World world;
        ui::UiSystem ui(world.engine);
        adsdk::AdSdkSystem ads(world.engine);
        world.engine.add_system(&ads);
        world.engine.add_system(&ui);
        world.object("panel").add_component<CornerPanel>();
        ASSERT_TRUE(ui.attach_gl());
        auto draw = [&](const char* shot_name) { return draw_frame(window, world, shot_name); };

        adsdk::BannerView banner("banner-1", adsdk::AdSize::smart_banner(), adsdk::AdPosition::top);
        adsdk::InterstitialAd interstitial("interstitial-1");
        banner.load({});
        interstitial.load({});
        adsdk::wait_worker_idle();
        world.frame();

        const Color blue{0, 0, 1}, banner_colour{0.93f, 0.93f, 0.85f}, green{0, 1, 0}, backdrop{0.05f, 0.05f, 0.08f};
        render::Image shot = draw("ads_notch_banner.png");
        ASSERT_EQ(shot.width, 2400);
        EXPECT_TRUE(near(shot.pixel(60, 45), blue));            // under the notch: nothing
        EXPECT_TRUE(near(shot.pixel(130, 45), banner_colour));  // the banner starts at its edge
        EXPECT_TRUE(near(shot.pixel(2390, 45), banner_colour)); // and spans the safe area
        EXPECT_TRUE(near(shot.pixel(60, 250), blue));
        EXPECT_TRUE(near(shot.pixel(130, 250), green));         // the GUI's 0, 0 is the safe area's
        EXPECT_TRUE(near(shot.pixel(330, 250), blue));

        interstitial.show();
        shot = draw("ads_notch_interstitial.png");
        for (int x : {5, 60, 130, 1200, 2300}) EXPECT_TRUE(near(shot.pixel(x, 540), backdrop)) << x;
        EXPECT_TRUE(near(shot.pixel(60, 45), backdrop)); // over everything, the notch's strip too
        adsdk::close_overlay();

        ui.detach_gl();
        world.engine.remove_system(&ui);
        world.engine.remove_system(&ads);
    }
    window.close();
    device::reset_screen();
}

} // namespace
