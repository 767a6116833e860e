// Rect layout from anchors, pivots, sizes and canvas scaling, as a table.

#include <vector>

#include "ui/ui_fixture.h"

namespace {

using engine::Vec2;
using ui::Rect;

// Checks where rects end up on the screen, mostly as a table of canvas settings and rect fields
// against expected pixels. For each row the test sets the screen, builds a canvas with one
// element, copies the row's fields into it and compares its screen rect. Nested rects and the
// canvas scale formula have tests of their own.
struct LayoutCase {
    const char* label;
    Vec2 screen;
    float match; // canvas reference 1280 x 720
    Vec2 anchor_min, anchor_max, pivot, size_delta, position;
    Rect expected; // pixels, y down
};

class LayoutTest : public uitest::UiTest {};

TEST_F(LayoutTest, RectsFollowAnchorsPivotsAndCanvasScale) {
    // At 2400 x 1080, matching width scales by 2400 / 1280 = 1.875, so 100 units become 187.5 px
    // and the left edge is 1200 - 93.75 = 1106.25. Matching height scales by 1.5: the size is 150
    // and the offset of 10 becomes 15, giving x = 1200 + 15 - 75 = 1140.
    const std::vector<LayoutCase> cases = {
        {"centred", {1280, 720}, 0, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 100}, {0, 0},
         {590, 310, 100, 100}},
        {"top-left corner, y up offsets", {1280, 720}, 0, {0, 1}, {0, 1}, {0, 1}, {200, 50},
         {10, -20}, {10, 20, 200, 50}},
        {"bottom-right pivot", {1280, 720}, 0, {1, 0}, {1, 0}, {1, 0}, {100, 40}, {-5, 5},
         {1175, 675, 100, 40}},
        {"stretched with margins", {1280, 720}, 0, {0, 0}, {1, 1}, {.5f, .5f}, {-20, -20},
         {0, 0}, {10, 10, 1260, 700}},
        {"stretched width, fixed height at top", {1280, 720}, 0, {0, 1}, {1, 1}, {.5f, 1},
         {0, 80}, {0, 0}, {0, 0, 1280, 80}},
        {"wide screen matching width", {2400, 1080}, 0, {.5f, .5f}, {.5f, .5f}, {.5f, .5f},
         {100, 100}, {0, 0}, {1106.25f, 446.25f, 187.5f, 187.5f}},
        {"wide screen matching height", {2400, 1080}, 1, {.5f, .5f}, {.5f, .5f}, {.5f, .5f},
         {100, 100}, {10, 0}, {1140, 465, 150, 150}},
        {"wide screen, offset scales too", {2400, 1080}, 1, {0, 0}, {0, 0}, {0, 0}, {100, 20},
         {20, 40}, {30, 1080 - 60 - 30, 150, 30}},
    };
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.label);
        set_screen(static_cast<int>(c.screen.x), static_cast<int>(c.screen.y));
        ui::Canvas* cv = canvas();
        cv->match_width_or_height = c.match;
        // The anchor passed here is a placeholder; the row's own anchors replace it below, before
        // the rect is read.
        engine::SceneObject& o = element(cv->object(), "e", {}, c.size_delta, c.position);
        auto* rt = o.get_component<ui::RectTransform>();
        rt->anchor_min = c.anchor_min;
        rt->anchor_max = c.anchor_max;
        rt->pivot = c.pivot;
        std::optional<Rect> r = rt->screen_rect();
        ASSERT_TRUE(r.has_value());
        EXPECT_NEAR(r->x, c.expected.x, 1e-3f);
        EXPECT_NEAR(r->y, c.expected.y, 1e-3f);
        EXPECT_NEAR(r->width, c.expected.width, 1e-3f);
        EXPECT_NEAR(r->height, c.expected.height, 1e-3f);
        // Removed at once, so the next row does not start with this canvas and its element still
        // in the scene.
        world.engine.destroy_now(cv->object());
    }
}

TEST_F(LayoutTest, NestedRectsLayOutInsideTheirParentAndPlainObjectsFillIt) {
    ui::Canvas* cv = canvas();
    engine::SceneObject& right = element(cv->object(), "right", {}, {0, 0});
    auto* rt = right.get_component<ui::RectTransform>();
    rt->anchor_min = {0.5f, 0};
    rt->anchor_max = {1, 1};
    // It takes over the whole rect of "right", and so passes that rect on as the parent area for
    // "lower".
    engine::SceneObject& plain = world.object("plain"); // no rect of its own
    plain.transform().set_parent(&right.transform(), false);
    engine::SceneObject& lower = element(plain, "lower", {}, {-40, 0});
    auto* lrt = lower.get_component<ui::RectTransform>();
    lrt->anchor_min = {0, 0};
    lrt->anchor_max = {1, 0.5f};

    EXPECT_EQ(ui::screen_rect_of(plain), (Rect{640, 0, 640, 720}));
    // The lower half of a 640 x 720 area starts at y 360. A size_delta of -40 takes 20 px off each
    // side, which leaves 600 wide from x 660.
    EXPECT_EQ(ui::screen_rect_of(lower), (Rect{660, 360, 600, 360}));
    EXPECT_FALSE(ui::screen_rect_of(world.object("outside")).has_value());
}

TEST(CanvasScale, BlendsWidthAndHeightRatiosLogarithmically) {
    ui::Canvas c;
    c.reference_resolution = {1280, 720};
    // Halfway, the scale is the geometric mean of the two ratios: 2 and 0.5 give 1, where a plain
    // average would give 1.25.
    c.match_width_or_height = 0.5f;
    // Twice as wide and half as high keeps the scale.
    EXPECT_NEAR(c.scale_factor({2560, 360}), 1.0f, 1e-5f);
    EXPECT_NEAR(c.scale_factor({2400, 1080}), std::sqrt(1.875f * 1.5f), 1e-5f);
    // With scaling off, the screen size and the match value no longer count.
    c.scale_with_screen_size = false;
    EXPECT_EQ(c.scale_factor({2400, 1080}), 1.0f);
}

} // namespace
