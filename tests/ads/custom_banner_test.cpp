/*
 * Checks the placeholder script that shows a banner at an anchor on the screen, from the anchor
 * arithmetic up to the call the network receives. The first tests call the conversions directly
 * for given screen sizes and densities. The later ones attach the script to an object next to a
 * manager and run frames, because the script waits for a loaded banner before it shows. Positions
 * are in dp, measured from the top left corner.
 */
#include <optional>

#include "ads/AdManager.h"
#include "ads/CustomBannerScript.h"
#include "ads_fixture.h"
#include "platform/device/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

using Quorvane::AdManager;
using Quorvane::BannerAdType;
using Quorvane::CustomBannerPosition;
using Quorvane::CustomBannerScript;

namespace {

class CustomBannerTest : public adstest::AdsTest {
  protected:
    // Changes the process-wide screen, which the fixture resets before and after each test.
    // Conversions read it at call time, so it can be changed between cases.
    static void SetScreen(int width, int height, float dpi) {
        device::screen().width = width;
        device::screen().height = height;
        device::screen().dpi = dpi;
    }
};

} // namespace

TEST_F(CustomBannerTest, AnchorsBecomeDpFromTheTopLeft) {
    struct Case {
        int width, height;
        float dpi;
        CustomBannerPosition position;
        // When empty, the banner counts as having no extent, and the anchor is the plain screen
        // corner.
        std::optional<adsdk::AdSize> size;
        float x, y;
    };
    const auto box = adsdk::AdSize::medium_rectangle();
    const auto board = adsdk::AdSize::leaderboard();
    // At 480 dpi a dp is three pixels, so 1080x1920 is 360x640 dp. The 300x250 box centred at the
    // bottom gives x = 180 - 150 = 30 and y = 640 - 250 = 390, and halfway down y = 320 - 125 =
    // 195. The leaderboard is 728x90 and wider than the screen, so x goes negative: 180 - 364 =
    // -184 when centred and 360 - 728 = -368 at the right. Results are not clamped to the screen.
    const Case cases[] = {
        {1080, 1920, 480, CustomBannerPosition::BOTTOM_CENTER, box, 30, 390},
        {1080, 1920, 480, CustomBannerPosition::TOP_CENTER, board, -184, 0},
        {1080, 1920, 480, CustomBannerPosition::TOP_LEFT, board, 0, 0},
        {1080, 1920, 480, CustomBannerPosition::TOP_RIGHT, box, 60, 0},
        {1080, 1920, 480, CustomBannerPosition::LEFT_MIDDLE, box, 0, 195},
        {1080, 1920, 480, CustomBannerPosition::RIGHT_MIDDLE, box, 60, 195},
        {1080, 1920, 480, CustomBannerPosition::BOTTOM_LEFT, box, 0, 390},
        {1080, 1920, 480, CustomBannerPosition::BOTTOM_RIGHT, board, -368, 550},
        {1080, 1920, 480, static_cast<CustomBannerPosition>(42), box, 30, 0}, // unknown: top centre
        {361, 640, 160, CustomBannerPosition::TOP_CENTER, box, 30, 0},        // odd halves truncate
        {361, 641, 160, CustomBannerPosition::BOTTOM_CENTER, box, 30, 391},
        {1080, 1920, 480, CustomBannerPosition::BOTTOM_RIGHT, std::nullopt, 360,
         640}, // no size known
    };
    // The script is not attached to an object here: these anchors depend only on the arguments and
    // the screen.
    CustomBannerScript script;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.width << "x" << c.height << " position " << static_cast<int>(c.position));
        SetScreen(c.width, c.height, c.dpi);
        const engine::Vec2 at = script.SetBannerPosition(c.position, c.size);
        EXPECT_EQ(at.x, c.x);
        EXPECT_EQ(at.y, c.y);
    }
}

TEST_F(CustomBannerTest, PixelConversionsRoundHalvesToEven) {
    struct Case {
        float dpi;
        int px, dp;
    };
    // At 320 dpi two pixels make a dp, so 1 px is 0.5 and becomes 0, 3 px is 1.5 and becomes 2,
    // and 5 px is 2.5 and becomes 2. Rounding halves up would give 1, 2 and 3. At 240 dpi, 100 px
    // is 66.7 and becomes 67.
    const Case cases[] = {
        {480, 1080, 360}, {320, 1, 0}, {320, 3, 2}, {320, 5, 2}, {240, 100, 67}, {160, 7, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.px << " px at " << c.dpi);
        device::screen().dpi = c.dpi;
        EXPECT_EQ(CustomBannerScript::pixelsToBannerSize(c.px), c.dp);
    }
    device::screen().dpi = 480;
    EXPECT_EQ(CustomBannerScript::bannerSizeToPixels(10), 30);
    device::screen().dpi = 400; // 2.5 rounds to 2
    // The density scale is rounded before the multiplication, so the result is 20 and not 25.
    EXPECT_EQ(CustomBannerScript::bannerSizeToPixels(10), 20);
}

TEST_F(CustomBannerTest, ShowsOnceAtItsAnchorWhileEnabledAndHidesWhenDisabled) {
    SetScreen(1080, 1920, 480);
    AddManager([](AdManager& m) {
        m.Android_arrayOfBannerID = {{BannerAdType::MEDIUM_RECTANGLE, "box"}};
    });
    engine::SceneObject& holder = world_.object("placeholder");
    auto* image = holder.add_component<ui::Image>();
    CustomBannerScript* script = nullptr;
    {
        // The type and the position have to be set while the batch is open, so that the script
        // starts up with them.
        engine::ConstructionBatch batch(world_.engine);
        script = holder.add_component<CustomBannerScript>();
        script->selectedBannerType = BannerAdType::MEDIUM_RECTANGLE;
        script->selectBannerPosition = CustomBannerPosition::BOTTOM_CENTER;
    }
    // The placeholder image turns transparent as soon as the batch closes, before any frame has
    // run.
    EXPECT_EQ(image->color.a, 0.0f);
    Run(2.0);

    // Two seconds of frames bring a single placement, so the script stops trying once it has shown
    // its banner.
    ASSERT_EQ(CountCalls("set_position", "box"), 1);
    EXPECT_EQ(Calls("set_position", "box")[0].detail, "30,390");
    EXPECT_EQ(adsdk::visible_banners().size(), 1u);

    // Disabling hides the banner within the call, with no frame in between.
    script->set_enabled(false);
    EXPECT_TRUE(adsdk::visible_banners().empty());
    script->set_enabled(true);
    Run(1.0);
    // Enabling the script again makes it place the banner a second time.
    EXPECT_EQ(CountCalls("set_position", "box"), 2);
}

TEST_F(CustomBannerTest, NothingLoadsNothingShowsAndDisablingEarlyHidesNothing) {
    // The banner never loads, so the script keeps finding nothing to show for all the frames
    // below.
    adsdk::script_outcomes("box", {adsdk::Outcome::always});
    AddManager([](AdManager& m) {
        m.isAutoInitialize = false;
        m.Android_arrayOfBannerID = {{BannerAdType::MEDIUM_RECTANGLE, "box"}};
    });
    auto* script = world_.object("placeholder").add_component<CustomBannerScript>();
    script->selectedBannerType = BannerAdType::MEDIUM_RECTANGLE;
    script->set_enabled(false); // before the first frame: the SDK is not up
    EXPECT_EQ(CountCalls("hide"), 0);
    script->set_enabled(true);
    Run(5.0);
    EXPECT_EQ(CountCalls("initialize"), 1); // its first check started the SDK
    EXPECT_EQ(CountCalls("show"), 0);
    EXPECT_FALSE(script->isShown);
}

TEST_F(CustomBannerTest, TheCustomAnchorPutsTheBannerCornerOnThePlaceholderPivot) {
    // At 160 dpi one dp is one pixel, and the canvas below is not scaled, so canvas units can be
    // compared directly with the reported position.
    SetScreen(1024, 512, 160);
    AddManager([](AdManager& m) { m.Android_arrayOfBannerID = {{BannerAdType::BANNER, "strip"}}; });
    engine::SceneObject& canvas = world_.object("canvas");
    canvas.add_component<ui::Canvas>()->scale_with_screen_size = false;
    engine::SceneObject& holder = world_.object("placeholder");
    holder.transform().set_parent(&canvas.transform());
    auto* rect = holder.add_component<ui::RectTransform>();
    // Anchor and pivot are both the top left corner. The y axis of the canvas points up, so an
    // offset of -128 lies 128 below the top edge and is reported as "256,128".
    rect->anchor_min = rect->anchor_max = {0, 1};
    rect->pivot = {0, 1};
    rect->size_delta = {320, 50};
    rect->anchored_position = {256, -128};
    {
        engine::ConstructionBatch batch(world_.engine);
        auto* script = holder.add_component<CustomBannerScript>();
        script->selectBannerPosition = CustomBannerPosition::CUSTOM_POSITION;
    }
    Run(2.0);
    ASSERT_EQ(CountCalls("set_position", "strip"), 1);
    EXPECT_EQ(Calls("set_position", "strip")[0].detail, "256,128");
}
