// Menus without a pointer: the navigation axes move a focus between buttons, "Submit"
// clicks it, and the pointer takes the menus back.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"
#include "platform/input/input_system.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/focus_navigation.h"
#include "platform/ui/image.h"
#include "ui/ui_fixture.h"

namespace {

using input::Key;

// A 3 x 3 grid on a 1280 x 720 screen, named by row and column:
//   a b c
//   d e f
//   g h i
class FocusTest : public ::testing::Test {
protected:
    // Declared before input_system and ui because both are built from world.engine. Members go in
    // reverse order, so the engine also outlives them.
    enginetest::World world;
    input::InputSystem input_system{world.engine};
    ui::UiSystem ui{world.engine};
    std::vector<std::string> clicks;
    std::map<std::string, ui::Button*> grid;
    engine::SceneObject* root = nullptr;

    FocusTest() {
        // Screen and input state live outside the fixture and would carry over from an earlier
        // test.
        device::reset_screen();
        input::reset_input();
        world.engine.add_system(&input_system); // first: the UI reads this frame's input
        world.engine.add_system(&ui);
        root = &world.object("canvas");
        root->add_component<ui::Canvas>();
        const char* names = "abcdefghi";
        for (int i = 0; i < 9; ++i) {
            // The column is i % 3 and the row i / 3, with y growing upwards from the canvas
            // centre: f (i = 5) lands at (200, 0) and g (i = 6) at (-200, -100).
            engine::Vec2 at{-200.0f + 200.0f * static_cast<float>(i % 3), 100.0f - 100.0f * static_cast<float>(i / 3)};
            std::string name(1, names[i]);
            grid[name] = button(*root, name, at);
        }
        world.frame();
    }
    ~FocusTest() override {
        // The engine holds pointers to these two members, which are destroyed before world, so
        // they are taken out first.
        world.engine.remove_system(&ui);
        world.engine.remove_system(&input_system);
        input::reset_input();
    }

    // Builds a button that reports its own name: the handler targets the button's object and calls
    // "Clicked" there with the name as argument, and the recorder on that object is pointed at the
    // fixture's clicks.
    ui::Button* button(engine::SceneObject& parent, const std::string& name, engine::Vec2 at,
                       engine::Vec2 size = {120, 60}) {
        engine::SceneObject& o = world.object(name);
        o.transform().set_parent(&parent.transform(), false);
        auto* rt = o.add_component<ui::RectTransform>();
        // With both anchors on one point, size_delta is the plain size and anchored_position an
        // offset from the parent's centre.
        rt->anchor_min = rt->anchor_max = {0.5f, 0.5f};
        rt->size_delta = size;
        rt->anchored_position = at;
        auto* recorder = o.add_component<uitest::ClickRecorder>();
        recorder->clicks = &clicks;
        auto* b = o.add_component<ui::Button>();
        engine::Handler h;
        h.target = &o;
        h.method = "Clicked";
        h.arg.value = name;
        b->on_click.push_back(h);
        return b;
    }

    // Down for a frame, then up for a frame.
    void press(Key key) {
        // The frame with the key up is needed too: without it, two presses of the same key in a
        // row would look like one long hold.
        input::set_scripted_key(key, true);
        world.frame();
        input::set_scripted_key(key, false);
        world.frame();
    }

    // A null focus reads as "none", a name no button here has, so tests can compare strings and a
    // failure prints which button held the focus.
    std::string focused() const {
        ui::Button* b = ui.focused_button();
        return b ? b->object().name() : "none";
    }
};

TEST_F(FocusTest, NoFocusUntilADirectionThenTheTopLeftButton) {
    EXPECT_EQ(focused(), "none");
    // Submitting with nothing focused neither clicks nor creates a focus.
    press(Key::Return);
    EXPECT_EQ(focused(), "none");
    EXPECT_TRUE(clicks.empty());
    press(Key::DownArrow); // the first press only lands the focus
    EXPECT_EQ(focused(), "a");
    press(Key::DownArrow);
    EXPECT_EQ(focused(), "d");
}

TEST_F(FocusTest, ArrowsPickTheNeighbourAndEdgesKeepTheFocus) {
    struct Case {
        const char* from;
        Key key;
        const char* to;
    };
    // The first six rows have a neighbour in the given direction. The last four point off the grid
    // and expect the focus to stay put, not to wrap round to the far side.
    const Case cases[] = {
        {"e", Key::RightArrow, "f"}, {"e", Key::LeftArrow, "d"}, {"e", Key::UpArrow, "b"},
        {"e", Key::DownArrow, "h"},  {"a", Key::RightArrow, "b"}, {"i", Key::UpArrow, "f"},
        {"c", Key::RightArrow, "c"}, {"a", Key::UpArrow, "a"},    {"g", Key::LeftArrow, "g"},
        {"i", Key::DownArrow, "i"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        // Setting the focus afresh makes the rows independent of where the one before ended.
        ui.set_focus(grid[c.from]);
        press(c.key);
        EXPECT_EQ(focused(), c.to);
    }
}

TEST_F(FocusTest, TheDpadAndTheStickMoveLikeTheArrows) {
    struct Case {
        const char* what;
        // Count stands for "no button" in the stick rows, and the loop tests for it before
        // indexing. The D-pad rows in turn leave their axis at 0.
        input::PadButton button;
        input::PadAxis axis;
        float deflection;
        const char* to;
    };
    const Case cases[] = {
        {"D-pad right", input::PadButton::DpadRight, input::PadAxis::LeftX, 0.0f, "f"},
        {"D-pad up", input::PadButton::DpadUp, input::PadAxis::LeftX, 0.0f, "b"},
        {"stick left", input::PadButton::Count, input::PadAxis::LeftX, -0.9f, "d"},
        {"stick down (pad y grows down)", input::PadButton::Count, input::PadAxis::LeftY, 0.9f, "h"},
        {"stick inside the dead zone", input::PadButton::Count, input::PadAxis::LeftX, 0.3f, "e"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.set_focus(grid["e"]);
        // Written straight into the state of the first pad, which the input system then reads in
        // the next frame like a real one.
        input::detail::PadState& pad = input::detail::state().pads[0];
        if (c.button != input::PadButton::Count) pad.buttons[static_cast<int>(c.button)] = true;
        pad.axes[static_cast<int>(c.axis)] = c.deflection;
        world.frame();
        // Centring the pad for a frame ends the move, so the next row counts as a new push and not
        // as a held one.
        pad = {};
        world.frame();
        EXPECT_EQ(focused(), c.to);
    }
}

TEST_F(FocusTest, SubmitClicksTheFocusedButtonOnceWithItsObservers) {
    int observed = 0;
    // The observer is registered outside the fixture and captures a local by reference, so the id
    // is kept to remove it before the test returns.
    int id = ui::add_click_observer([&](ui::Button&) { ++observed; });
    ui.set_focus(grid["e"]);
    input::set_scripted_key(Key::Return, true);
    world.frames(5); // held: one click
    input::set_scripted_key(Key::Return, false);
    world.frame();
    EXPECT_EQ(clicks, (std::vector<std::string>{"e"}));
    press(Key::Space);
    input::set_scripted_button("Submit", true); // the pad's A comes through the same name
    world.frame();
    input::set_scripted_button("Submit", false);
    world.frame();
    ui::remove_click_observer(id);
    // One click each from the held Return, from Space and from the scripted button. The observer
    // has to see the same three.
    EXPECT_EQ(clicks, (std::vector<std::string>{"e", "e", "e"}));
    EXPECT_EQ(observed, 3);
    EXPECT_EQ(focused(), "e");
}

TEST_F(FocusTest, ButtonsThatCannotBeTappedAreSkipped) {
    // Four separate ways of being out of reach: the button's own flag, an inactive object, a
    // group's flag and a disabled component. Only a, c, d, f and i remain.
    grid["b"]->interactable = false;
    grid["e"]->object().set_active(false);
    grid["h"]->object().add_component<ui::CanvasGroup>()->interactable = false;
    grid["g"]->set_enabled(false);
    world.frame();

    ui.set_focus(grid["a"]);
    press(Key::RightArrow);
    EXPECT_EQ(focused(), "c"); // past the non-interactable b
    press(Key::DownArrow);
    press(Key::LeftArrow);
    EXPECT_EQ(focused(), "d"); // from f past the inactive e
    // Nothing is left in the bottom row beside i, so the move goes to another row: d is 400 to the
    // left and 100 up, closer than a, which is 200 up.
    ui.set_focus(grid["i"]);
    press(Key::LeftArrow);
    EXPECT_EQ(focused(), "d"); // past the grouped-off h and the disabled g
}

TEST_F(FocusTest, TheFocusIsDroppedWhenItsButtonCannotBeTappedAnyMore) {
    struct Case {
        const char* what;
        void (*lose)(engine::Engine&, ui::Button&);
    };
    const Case cases[] = {
        {"inactive", [](engine::Engine&, ui::Button& b) { b.object().set_active(false); }},
        {"not interactable", [](engine::Engine&, ui::Button& b) { b.interactable = false; }},
        {"destroyed", [](engine::Engine& e, ui::Button& b) { e.destroy(b.object()); }},
    };
    // Each case spoils its button for good, so each one gets a fresh button from the top row.
    const char* names[] = {"a", "b", "c"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].what);
        ui::Button* b = grid[names[i]];
        ui.set_focus(b);
        world.frame();
        ASSERT_EQ(focused(), names[i]);
        // b is not used after this call, since the last case destroys its object.
        cases[i].lose(world.engine, *b);
        world.frame();
        EXPECT_EQ(focused(), "none");
        // Return must reach neither the lost button nor a substitute; clicks is shared by the
        // three cases and stays empty throughout.
        press(Key::Return);
        EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(FocusTest, ThePointerMovingOrATouchTakesTheMenusBack) {
    ui.set_focus(grid["e"]);
    // Not pressed: movement alone is enough to drop the focus.
    input::set_scripted_pointer({10, 10}, false);
    world.frame();
    EXPECT_EQ(focused(), "none");

    ui.set_focus(grid["e"]);
    world.frame();
    EXPECT_EQ(focused(), "e"); // a pointer at rest leaves it
    // Only a is clicked. The tap drops the focus on e without submitting it.
    ui::tap(grid["a"]->object());
    EXPECT_EQ(focused(), "none");
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
}

TEST_F(FocusTest, APanelOverTheFocusSendsTheNextMoveIntoThePanel) {
    ui.set_focus(grid["e"]);
    engine::SceneObject& panel = world.object("panel");
    panel.transform().set_parent(&root->transform(), false); // drawn after the grid: on top
    panel.add_component<ui::Image>();                        // catches touches, covers all
    // Offset 250 down from the centre, so it lies below e.
    button(panel, "ok", {0, -250});
    world.frame();

    press(Key::Return);
    EXPECT_TRUE(clicks.empty()); // e cannot be reached under the panel
    // ok is not above e, so an ordinary upward move would not find it. As e is out of reach, the
    // move starts afresh among the buttons that can be touched, and ok is the only one the panel
    // leaves.
    press(Key::UpArrow);
    EXPECT_EQ(focused(), "ok");
    press(Key::Return);
    EXPECT_EQ(clicks, (std::vector<std::string>{"ok"}));
}

TEST_F(FocusTest, ASceneChangeDropsTheFocus) {
    ui.set_focus(grid["e"]);
    // No frame runs before the check, so the focus has to read as gone as soon as this returns.
    world.engine.reset_to_empty_scene("Other");
    EXPECT_EQ(focused(), "none");
}

TEST_F(FocusTest, NothingMovesOrClicksUnderTheAdOverlayOrWithNavigationOff) {
    ui.set_focus(grid["e"]);
    // The overlay only suspends navigation: the arrow and Return are ignored, but e keeps the
    // focus for when it is lifted.
    ui.set_blocked_by_overlay(true);
    press(Key::RightArrow);
    press(Key::Return);
    EXPECT_EQ(focused(), "e");
    EXPECT_TRUE(clicks.empty());

    ui.set_blocked_by_overlay(false);
    // Turning navigation off drops the focus at once, before any frame, and a later arrow does not
    // bring it back.
    ui.set_keyboard_navigation(false);
    EXPECT_EQ(focused(), "none");
    press(Key::RightArrow);
    press(Key::Return);
    EXPECT_EQ(focused(), "none");
    EXPECT_TRUE(clicks.empty());
}

// A column of buttons and the stick held down on a virtual clock of 0.05 s frames: moves at
// once, again after 0.4 s, then every 0.15 s, on real time even with the game paused.
TEST_F(FocusTest, AHeldStickRepeatsOnRealTime) {
    // x 500 keeps the column to the right of the grid, and the rows run from y 320 down to -240.
    // Eight of them leave room for the five moves expected below, so the end of the column does
    // not cut the repeats short.
    std::vector<ui::Button*> column;
    for (int i = 0; i < 8; ++i)
        column.push_back(button(*root, "row" + std::to_string(i), {500, 320 - 80.0f * static_cast<float>(i)}, {100, 40}));
    world.frame();
    ui.set_focus(column[0]);
    // Scaled time now stands still, so repeats can only come from real time.
    world.engine.time().set_time_scale(0.0f);

    input::detail::state().pads[0].axes[static_cast<int>(input::PadAxis::LeftY)] = 1.0f;
    std::vector<int> moved_on;
    std::string last = focused();
    for (int frame = 0; frame < 20; ++frame) {
        world.frame(0.05);
        // Notes the index of each frame in which the focus changed, which turns the repeat timing
        // into a list of numbers.
        if (focused() != last) moved_on.push_back(frame);
        last = focused();
    }
    // At 0.05 s a frame, 0.4 s is 8 frames and 0.15 s is 3: moves fall on 0, 8, 11, 14 and 17, and
    // the next would be 20, just past the loop. Five moves from row0 end on row5.
    EXPECT_EQ(moved_on, (std::vector<int>{0, 8, 11, 14, 17}));
    EXPECT_EQ(focused(), "row5");
}

TEST(FocusPick, ConeFirstThenNearestWithSidewaysCountingDouble) {
    const ui::Rect from{0, 0, 10, 10}; // centre (5, 5)
    // Makes a 10 x 10 rect centred on the given point, so the offsets in the table can be read
    // against the centre (5, 5).
    auto at = [](float x, float y) { return ui::Rect{x - 5, y - 5, 10, 10}; };
    struct Case {
        const char* what;
        std::vector<ui::Rect> candidates;
        ui::MoveDirection direction;
        int expected;
    };
    // In the second row the first candidate is 100 ahead and 65 aside, about 119 away against 145
    // for the other, and still loses because the sideways part weighs more. The third row's only
    // candidate is 55 ahead and 295 aside, and is taken for want of a better one. A candidate with
    // the same centre as the start counts as not ahead.
    const Case cases[] = {
        {"near but outside the cone loses", {at(105, 150), at(400, 5)}, ui::MoveDirection::Right, 1},
        {"straight ahead beats nearer and aslant", {at(105, 70), at(150, 5)}, ui::MoveDirection::Right, 1},
        {"outside the cone when nothing is inside", {at(60, 300)}, ui::MoveDirection::Right, 0},
        {"behind is never picked", {at(-100, 5), at(5, 5)}, ui::MoveDirection::Right, -1},
        {"up is towards smaller y", {at(5, 200), at(5, -200)}, ui::MoveDirection::Up, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The result is an index into the candidates, or -1 when none lies in that direction.
        EXPECT_EQ(ui::pick_neighbour(from, c.candidates, c.direction), c.expected);
    }
    // The winner is neither the topmost (y 20) nor the leftmost (x 30) but the one close to the
    // top-left corner on both counts. An empty list gives -1.
    EXPECT_EQ(ui::pick_first({at(300, 20), at(40, 30), at(30, 400)}), 1);
    EXPECT_EQ(ui::pick_first({}), -1);
}

} // namespace
