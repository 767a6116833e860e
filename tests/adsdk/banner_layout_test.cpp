// Where a banner lands on screen, in pixels, for each size and position, on a desktop-like
// screen at density 1 and a phone at 2.625.

#include "adsdk/adsdk_fixture.h"
#include "platform/device/screen.h"

namespace {

using adsdk::AdPosition;
using adsdk::AdSize;
using adsdk::PixelRect;

// One banner to place and the rectangle it should cover. The offsets are in dp and count only for
// AdPosition::custom; the expected rectangle is in pixels, as x, y, width, height.
struct Case {
    const char* name;
    AdSize size;
    AdPosition position;
    int x_dp, y_dp;
    PixelRect expected;
};

class BannerLayoutTest : public adsdktest::AdSdkTest {
protected:
    // The screen is global state, so it is put back here rather than at the end of a test body,
    // which a failed ASSERT would leave early.
    ~BannerLayoutTest() override { device::reset_screen(); }
    // Density is dpi / 160, so 160 gives 1 and 420 gives 2.625. The safe insets are not touched
    // here.
    void screen(int width, int height, float dpi) {
        device::screen().width = width;
        device::screen().height = height;
        device::screen().dpi = dpi;
    }
    // Uses EXPECT, so one wrong rectangle does not hide the rest; the trace names the case and the
    // message prints the rectangle that was computed.
    void check(const std::vector<Case>& cases) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            PixelRect r = adsdk::banner_pixel_rect(c.size, c.position, c.x_dp, c.y_dp);
            EXPECT_EQ(r, c.expected) << r.x << "," << r.y << " " << r.width << "x" << r.height;
        }
    }
};

// At density 1 a dp is a pixel, so the sums are direct: a centred banner starts at (1280 - 320) /
// 2 = 480, and one at the bottom at 720 - 50 = 670.
TEST_F(BannerLayoutTest, AtDensityOne) {
    screen(1280, 720, 160.0f);
    check({
        {"banner top", AdSize::banner(), AdPosition::top, 0, 0, {480, 0, 320, 50}},
        {"banner bottom", AdSize::banner(), AdPosition::bottom, 0, 0, {480, 670, 320, 50}},
        {"banner top left", AdSize::banner(), AdPosition::top_left, 0, 0, {0, 0, 320, 50}},
        {"banner bottom right", AdSize::banner(), AdPosition::bottom_right, 0, 0, {960, 670, 320, 50}},
        {"medium rectangle centre", AdSize::medium_rectangle(), AdPosition::center, 0, 0, {490, 235, 300, 250}},
        {"leaderboard top right", AdSize::leaderboard(), AdPosition::top_right, 0, 0, {552, 0, 728, 90}},
        {"full banner bottom left", AdSize::full_banner(), AdPosition::bottom_left, 0, 0, {0, 660, 468, 60}},
        {"banner at a point", AdSize::banner(), AdPosition::custom, 12, 40, {12, 40, 320, 50}},
        {"smart banner top", AdSize::smart_banner(), AdPosition::top, 0, 0, {0, 0, 1280, 50}},
        {"adaptive banner bottom", AdSize::adaptive_banner(), AdPosition::bottom, 0, 0, {0, 630, 1280, 90}},
    });
}

// Sizes are scaled and rounded before they are anchored: 50 dp is 131.25, so 131 pixels, and the
// bottom banner starts at 1920 - 131 = 1789. Halves go up: 300 dp is 787.5, so 788. An ad wider
// than the screen keeps its right edge and gets a negative x, 1080 - 1911 = -831. Full-width
// banners use whole dp, 411 * 2.625 = 1078.9, so they are 1079 pixels wide and not 1080.
TEST_F(BannerLayoutTest, OnAPhoneAtDensity2Point625) {
    screen(1080, 1920, 420.0f); // 411 x 731 dp
    check({
        {"banner top", AdSize::banner(), AdPosition::top, 0, 0, {120, 0, 840, 131}},
        {"banner bottom", AdSize::banner(), AdPosition::bottom, 0, 0, {120, 1789, 840, 131}},
        {"medium rectangle centre", AdSize::medium_rectangle(), AdPosition::center, 0, 0, {146, 632, 788, 656}},
        {"leaderboard top right, wider than the screen", AdSize::leaderboard(), AdPosition::top_right, 0, 0,
         {-831, 0, 1911, 236}},
        {"full banner bottom left", AdSize::full_banner(), AdPosition::bottom_left, 0, 0, {0, 1762, 1229, 158}},
        {"banner at a point", AdSize::banner(), AdPosition::custom, 12, 40, {32, 105, 840, 131}},
        {"smart banner on a tall screen", AdSize::smart_banner(), AdPosition::top, 0, 0, {0, 0, 1079, 236}},
        {"adaptive banner bottom", AdSize::adaptive_banner(), AdPosition::bottom, 0, 0, {0, 1757, 1079, 163}},
    });
}

// A phone held sideways with a notch on the left (120 px), or a status and a gesture bar:
// anchors are taken in the safe area, points on the screen are kept inside it, and
// full-width banners span it.
TEST_F(BannerLayoutTest, InsideTheSafeArea) {
    // The insets are in pixels, in the order left, top, right, bottom.
    struct InsetCase {
        device::SafeInsets insets;
        std::vector<Case> cases;
    };
    // With 120 cut off on the left, 2280 pixels remain, so a centred banner starts at 120 + (2280
    // - 320) / 2 = 1100. The point 2300, 1070 is pulled back to 2400 - 320 = 2080 and 1080 - 50 =
    // 1030. With 60 above and 40 below, the centred rectangle starts at 60 + (980 - 250) / 2 =
    // 425.
    const InsetCase sets[] = {
        {{120, 0, 0, 0},
         {
             {"banner top", AdSize::banner(), AdPosition::top, 0, 0, {1100, 0, 320, 50}},
             {"banner bottom left", AdSize::banner(), AdPosition::bottom_left, 0, 0, {120, 1030, 320, 50}},
             {"banner top right", AdSize::banner(), AdPosition::top_right, 0, 0, {2080, 0, 320, 50}},
             {"medium rectangle centre", AdSize::medium_rectangle(), AdPosition::center, 0, 0, {1110, 415, 300, 250}},
             {"banner at a point under the notch", AdSize::banner(), AdPosition::custom, 12, 40, {120, 40, 320, 50}},
             {"banner at a point clear of it", AdSize::banner(), AdPosition::custom, 300, 40, {300, 40, 320, 50}},
             {"banner at a point past the far edge", AdSize::banner(), AdPosition::custom, 2300, 1070, {2080, 1030, 320, 50}},
             {"smart banner top", AdSize::smart_banner(), AdPosition::top, 0, 0, {120, 0, 2280, 90}},
             {"adaptive banner bottom", AdSize::adaptive_banner(), AdPosition::bottom, 0, 0, {120, 990, 2280, 90}},
         }},
        {{0, 60, 0, 40},
         {
             {"banner top", AdSize::banner(), AdPosition::top, 0, 0, {1040, 60, 320, 50}},
             {"banner bottom right", AdSize::banner(), AdPosition::bottom_right, 0, 0, {2080, 990, 320, 50}},
             {"medium rectangle centre", AdSize::medium_rectangle(), AdPosition::center, 0, 0, {1050, 425, 300, 250}},
             {"smart banner bottom", AdSize::smart_banner(), AdPosition::bottom, 0, 0, {0, 950, 2400, 90}},
         }},
    };
    screen(2400, 1080, 160.0f);
    for (const InsetCase& set : sets) {
        SCOPED_TRACE(testing::Message() << "insets " << set.insets.left << "," << set.insets.top << ","
                                        << set.insets.right << "," << set.insets.bottom);
        // Replaces all four insets, so nothing of the first set is left when the second one is
        // checked.
        device::screen().safe_insets = set.insets;
        check(set.cases);
    }
}

TEST_F(BannerLayoutTest, AVisibleBannerIsDrawnOnlyOnceLoadedAndNotHidden) {
    screen(1280, 720, 160.0f);
    adsdk::BannerView view("b", AdSize::banner(), AdPosition::bottom);
    // The npa extra is what makes the banner count as non-personalised further down.
    view.load(adsdk::AdRequest{}.add_extra("npa", "1"));
    EXPECT_TRUE(adsdk::visible_banners().empty()); // still loading
    settle();
    // An ASSERT, because the lines after it index the first banner.
    ASSERT_EQ(adsdk::visible_banners().size(), 1u);
    EXPECT_EQ(adsdk::visible_banners()[0].rect, (PixelRect{480, 670, 320, 50}));
    EXPECT_FALSE(adsdk::visible_banners()[0].personalised);
    // An explicit point replaces the bottom anchor of the loaded banner at once, with no new load;
    // at density 1 the 10, 20 dp are also pixels.
    view.set_position(10, 20);
    EXPECT_EQ(adsdk::visible_banners()[0].rect, (PixelRect{10, 20, 320, 50}));
    view.hide();
    EXPECT_TRUE(adsdk::visible_banners().empty());
    // Shown again first, so that the empty list after destroy() comes from the destruction and not
    // from the earlier hide().
    view.show();
    view.destroy();
    EXPECT_TRUE(adsdk::visible_banners().empty());
}

} // namespace
