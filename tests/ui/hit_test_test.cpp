// Which element a touch lands on, and what a tap clicks.

#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/ui_fixture.h"

namespace {

using engine::Vec2;
using Clicks = std::vector<std::string>;

// Checks which element takes a touch and which button a tap ends up clicking. Tests place elements
// on the fixture's canvas, then send pointer events, ask hit_test for the element and control
// under a point, or call tap, whose result says whether the very object asked for was clicked.
// Clicked names pile up in clicks during a test, so later expectations include the earlier ones.
class HitTest : public uitest::UiTest {
protected:
    ui::Canvas* cv = canvas();
    // The middle of the 1280 x 720 screen, where elements anchored at 0.5, 0.5 lie on top of each
    // other.
    const Vec2 centre{640, 360};
};

TEST_F(HitTest, TheLaterOfOverlappingSiblingsTakesTheTouch) {
    button(cv->object(), "under", {0.5f, 0.5f}, {200, 100});
    ui::Button* over = button(cv->object(), "over", {0.5f, 0.5f}, {100, 50});
    tap_at(centre);
    EXPECT_EQ(clicks, (Clicks{"over"}));
    // Outside the top one but inside the lower one.
    tap_at({560, 360});
    // "under" spans x 540..740 and "over" only 590..690, so 560 reaches the lower one alone.
    EXPECT_EQ(clicks, (Clicks{"over", "under"}));
    EXPECT_TRUE(ui.tap(over->object()));
}

TEST_F(HitTest, AHigherSortOrderDrawsAndHitsOnTopWhateverTheSceneOrder) {
    // The front canvas is created first on purpose: by scene order alone the back one would come
    // out on top.
    ui::Canvas* front = canvas("front", 5);
    ui::Canvas* back = canvas("back", 0);
    button(front->object(), "front_button", {0.5f, 0.5f}, {100, 100});
    button(back->object(), "back_button", {0.5f, 0.5f}, {100, 100});
    tap_at(centre);
    EXPECT_EQ(clicks, (Clicks{"front_button"}));
}

TEST_F(HitTest, APanelCoversAButtonUnlessItsGroupLetsTouchesThrough) {
    ui::Button* b = button(cv->object(), "play", {0.5f, 0.5f}, {100, 100});
    engine::SceneObject& panel = element(cv->object(), "panel", {0.5f, 0.5f}, {400, 400});
    panel.add_component<ui::Image>();

    EXPECT_FALSE(ui.tap(b->object()));
    EXPECT_TRUE(clicks.empty());
    // An image without a control still takes the touch: element is the panel, control is null, and
    // the button beneath gets nothing.
    EXPECT_EQ(ui.hit_test(centre).element, &panel);
    EXPECT_EQ(ui.hit_test(centre).control, nullptr);

    auto* group = panel.add_component<ui::CanvasGroup>();
    group->blocks_raycasts = false;
    EXPECT_TRUE(ui.tap(b->object()));
    EXPECT_EQ(clicks, (Clicks{"play"}));
}

TEST_F(HitTest, InactiveOrNonInteractableElementsDoNotTakeTheTouch) {
    ui::Button* under = button(cv->object(), "under", {0.5f, 0.5f}, {200, 200});
    ui::Button* over = button(cv->object(), "over", {0.5f, 0.5f}, {100, 100});

    over->interactable = false;
    // False although a click did happen: the touch fell through to "under", which is not the
    // object asked for.
    EXPECT_FALSE(ui.tap(over->object()));
    EXPECT_EQ(clicks, (Clicks{"under"}));

    over->interactable = true;
    over->object().set_active(false);
    tap_at(centre);
    EXPECT_EQ(clicks, (Clicks{"under", "under"}));

    over->object().set_active(true);
    over->set_enabled(false); // a disabled button component reacts to nothing
    // The component is disabled while its object stays active, a different switch from the one
    // above.
    EXPECT_EQ(ui.hit_test(centre).control, under);
}

TEST_F(HitTest, ANonInteractableGroupSilencesItsButtons) {
    engine::SceneObject& menu = element(cv->object(), "menu", {0.5f, 0.5f}, {400, 400});
    auto* group = menu.add_component<ui::CanvasGroup>();
    ui::Button* b = button(menu, "quit", {0.5f, 0.5f}, {100, 100});
    // The group sits on the parent, and its flag reaches the button below it while the button's
    // own flag stays true.
    group->interactable = false;
    EXPECT_FALSE(ui.tap(b->object()));
    group->interactable = true;
    EXPECT_TRUE(ui.tap(b->object()));
    EXPECT_EQ(clicks, (Clicks{"quit"}));
}

TEST_F(HitTest, ALabelOnAButtonPassesTheTouchToIt) {
    ui::Button* b = button(cv->object(), "ok", {0.5f, 0.5f}, {200, 80});
    // As large as the button and drawn over it, so every touch on the button meets the caption
    // first.
    engine::SceneObject& caption = element(b->object(), "caption", {0.5f, 0.5f}, {200, 80});
    caption.add_component<ui::Text>()->text = "OK";
    tap_at(centre);
    EXPECT_EQ(clicks, (Clicks{"ok"}));
}

TEST_F(HitTest, AReleaseAwayFromThePressedButtonDoesNotClick) {
    button(cv->object(), "a", {0.5f, 0.5f}, {100, 100});
    ui.pointer_event(centre, true);
    // Still pressed, so this is a drag off the button and the release comes outside it.
    ui.pointer_event({10, 10}, true);
    ui.pointer_event({10, 10}, false);
    EXPECT_TRUE(clicks.empty());
    // Pressed elsewhere, released on the button: no click either.
    ui.pointer_event({10, 10}, true);
    ui.pointer_event(centre, false);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(HitTest, TapsOutsideAnyCanvasReportNothing) {
    // It has no canvas above it, so there is no rect to report and nowhere to aim a tap.
    engine::SceneObject& loose = world.object("loose");
    EXPECT_FALSE(ui::tap(loose));
    EXPECT_FALSE(ui::screen_rect_of(loose).has_value());
}

} // namespace

// The UI keeps its element lists between frames: every change to what lies where must reach
// the next hit test, whether it rebuilds the lists (structure) or is read as it is (flags).
TEST_F(HitTest, KeptElementListsFollowChangesBetweenFrames) {
    ui::Button* b = button(cv->object(), "play", {0.5f, 0.5f}, {100, 100});
    world.frame(); // lists built
    ASSERT_EQ(ui.hit_test(centre).control, b);

    engine::SceneObject& panel = element(cv->object(), "panel", {0.5f, 0.5f}, {400, 400});
    auto* image = panel.add_component<ui::Image>();
    // No frame has run since the panel was added; the same holds for each change up to the
    // reparenting, so the hit test itself has to notice them.
    EXPECT_EQ(ui.hit_test(centre).element, &panel) << "an element added after the lists were built";

    image->set_enabled(false);
    EXPECT_EQ(ui.hit_test(centre).control, b) << "a disabled image takes no touch";
    image->set_enabled(true);
    panel.set_active(false);
    EXPECT_EQ(ui.hit_test(centre).control, b) << "an inactive panel is not laid out";
    panel.set_active(true);

    engine::SceneObject& elsewhere = world.object("elsewhere");
    // The new parent has no canvas above it, so the panel no longer lies anywhere on the screen.
    panel.transform().set_parent(&elsewhere.transform(), false);
    EXPECT_EQ(ui.hit_test(centre).control, b) << "moved out from under the canvas";

    b->object().destroy();
    // The object goes away with the frame, not with the call. b is dangling afterwards, hence the
    // comparison with null.
    world.frame();
    EXPECT_EQ(ui.hit_test(centre).control, nullptr) << "a freed button is gone from the lists";
}
