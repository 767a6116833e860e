// The screen's safe area (a notch, rounded corners, a gesture bar): root canvases lay out
// inside it, and what is drawn and hit is where the layout puts it.

#include "platform/input/touch_button.h"
#include "platform/ui/image.h"
#include "ui/ui_fixture.h"

namespace {

using engine::Vec2;
using ui::Rect;

class SafeAreaTest : public uitest::UiTest {};

TEST_F(SafeAreaTest, CanvasesLayOutInsideTheInsets) {
    struct Case {
        const char* label;
        device::SafeInsets insets;
        Vec2 anchor_min, anchor_max, size, position;
        Rect expected; // pixels, y down, on 2400 x 1080 (canvas 1280 x 720 matching height)
    };
    const Case cases[] = {
        {"no insets: the whole screen", {}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 0, 2400, 1080}},
        {"a notch on the left: stretched", {120, 0, 0, 0}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {120, 0, 2280, 1080}},
        {"a notch on the left: a corner button moves clear of it", {120, 0, 0, 0}, {0, 1}, {0, 1}, {100, 100},
         {50, -50}, {120, 0, 150, 150}},
        {"a notch on the left: the right edge stays", {120, 0, 0, 0}, {1, 0}, {1, 0}, {100, 100}, {-50, 50},
         {2250, 930, 150, 150}},
        {"a status bar and a gesture bar", {0, 60, 0, 40}, {0, 0}, {1, 1}, {0, 0}, {0, 0}, {0, 60, 2400, 980}},
    };
    set_screen(2400, 1080);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        device::screen().safe_insets = c.insets;
        ui::Canvas* cv = canvas();
        cv->match_width_or_height = 1; // 1080 / 720, or 980 / 720 inside the bars
        engine::SceneObject& o = element(cv->object(), "e", {}, c.size, c.position);
        o.add_component<ui::Image>(); // something that takes touches
        auto* rt = o.get_component<ui::RectTransform>();
        rt->anchor_min = c.anchor_min;
        rt->anchor_max = c.anchor_max;
        rt->pivot = c.anchor_min == c.anchor_max ? c.anchor_min : Vec2{0.5f, 0.5f};
        const float scale = (1080.0f - c.insets.top - c.insets.bottom) / 720.0f;
        Rect expected = c.expected;
        if (c.anchor_min == c.anchor_max) { // sizes and offsets scale with the safe height
            expected.width = expected.height = 100 * scale;
            expected.x = c.anchor_min.x == 0 ? c.insets.left + 50 * scale : 2400 - c.insets.right - 150 * scale;
            expected.y = c.anchor_min.y == 1 ? c.insets.top + 50 * scale : 1080 - c.insets.bottom - 150 * scale;
        }
        std::optional<Rect> r = rt->screen_rect();
        ASSERT_TRUE(r.has_value());
        EXPECT_NEAR(r->x, expected.x, 1e-2f);
        EXPECT_NEAR(r->y, expected.y, 1e-2f);
        EXPECT_NEAR(r->width, expected.width, 1e-2f);
        EXPECT_NEAR(r->height, expected.height, 1e-2f);
        // The painted and hit-tested element is the laid-out one.
        EXPECT_EQ(ui.hit_test(r->center()).element, &o);
        world.engine.destroy_now(cv->object());
    }
}

TEST_F(SafeAreaTest, TouchControlsPlacedInReferencePixelsKeepClearOfTheNotch) {
    set_screen(2400, 1080);
    device::screen().safe_insets = {120, 0, 0, 0};
    auto* fire = world.object("fire").add_component<input::TouchButton>();
    fire->area_position = {0, 560};
    fire->area_size = {160, 160};
    Rect area = fire->screen_area();
    EXPECT_NEAR(area.x, 120.0f, 1e-3f);
    EXPECT_NEAR(area.width, 160.0f * 2280.0f / 1280.0f, 1e-2f);
    EXPECT_NEAR(area.y, 560.0f * 1.5f, 1e-3f);
}

} // namespace
