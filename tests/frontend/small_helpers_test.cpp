// The spinner, the self-destruct timer, the pause-after-delay switch, the help box and the
// formation panel holder, on a virtual clock.

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include <nlohmann/json.hpp>

#include "frontend/BackKey.h"
#include "frontend/GUIController.h"
#include "frontend/curveMove.h"
#include "frontend/Rotate.h"
#include "frontend/destroyAfter.h"
#include "frontend/help.h"
#include "frontend/timescal.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "ui/ui_fixture.h"

namespace {

// Layers are tried in their listed order and the first open one takes the press. A layer with a
// button gets a click, one without is simply switched off, and the back button is used only when
// none is open.
TEST(BackKey, ClosesTheTopmostOpenLayerFirstElseIsTheBackButton) {
    struct Case {
        const char* name;
        bool dialog_open, panel_open, panel_parent_active;
        const char* clicked; // "" for none
        bool panel_open_after;
    };
    const Case cases[] = {
        {"nothing open: the screen's back button", false, false, true, "Back", false},
        {"an open panel closes, no back", false, true, true, "", false},
        {"the topmost layer goes first", true, true, true, "DialogClose", true},
        {"a panel under a hidden parent is not open", false, true, false, "Back", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::World w;
        engine::SceneObject& back = w.object("Back");
        back.add_component<ui::Button>();
        engine::SceneObject& dialog = w.object("Dialog");
        engine::SceneObject& close = w.object("DialogClose");
        close.transform().set_parent(&dialog.transform());
        close.add_component<ui::Button>();
        // Only the parent is switched, so the close button stays active in itself even when the
        // dialog is shut. Whether a layer is open must therefore be judged through its parents.
        dialog.set_active(c.dialog_open);
        engine::SceneObject& holder = w.object("Holder");
        engine::SceneObject& panel = w.object("Panel");
        panel.transform().set_parent(&holder.transform());
        panel.set_active(c.panel_open);
        holder.set_active(c.panel_parent_active);
        auto* key = w.object("BackKey").add_component<BackKey>();
        key->Layers = {engine::Ref<engine::SceneObject>(&close), engine::Ref<engine::SceneObject>(&panel)};
        key->BackButton = engine::Ref<ui::Button>(back.get_component<ui::Button>());
        std::string clicked;
        // The observer holds a reference to this round's local string, so it is removed right
        // after the press, before the string goes away.
        const int observer = ui::add_click_observer([&](ui::Button& b) { clicked = b.object().name(); });
        key->Press();
        ui::remove_click_observer(observer);
        EXPECT_EQ(clicked, c.clicked);
        // Under the hidden holder the panel is passed over and keeps its own active flag, so it
        // would appear again with its parent.
        EXPECT_EQ(panel.active_self(), c.panel_open_after);
    }
}

TEST(Rotate, TurnsAHundredDegreesPerSecondAboutTheVertical) {
    enginetest::World w;
    engine::SceneObject& o = w.object("spinner");
    o.transform().set_euler_angles({10, 30, 0});
    auto* r = o.add_component<Rotate>();
    // Two frames make half a second, so the start angle of 30 grows by 50 to 80. The tilt of 10
    // about the other axis has to survive.
    w.frames(2, 0.25);
    EXPECT_NEAR(r->angle.x, 10.0f, 1e-3f);
    EXPECT_NEAR(r->angle.y, 80.0f, 1e-3f);
    EXPECT_NEAR(o.transform().euler_angles().y, 80.0f, 1e-2f);
}

TEST(DestroyAfter, DestroysItsObjectOnceTheTimeIsUp) {
    struct Case {
        const char* name;
        float destroy_time;
        int frames_alive; // 0.25 s frames it survives
    };
    // Five seconds are twenty frames of 0.25 s: the object survives 19 and goes on the twentieth.
    const Case cases[] = {
        {"the default lives five seconds", 5.0f, 19},
        {"zero goes on its first frame", 0.0f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enginetest::World w;
        engine::SceneObject& o = w.object("skid");
        // The reference turns false once the object is destroyed, which makes it possible to ask
        // about it afterwards. The plain reference above must not be used by then.
        engine::Ref<engine::SceneObject> ref(&o);
        o.add_component<destroyAfter>()->destroyTime = c.destroy_time;
        w.frames(c.frames_alive, 0.25);
        EXPECT_TRUE(ref);
        w.frame(0.25);
        EXPECT_FALSE(ref);
    }
}

TEST(Timescal, RunsTheGameThreeSecondsThenFreezesIt) {
    enginetest::World w;
    // Starts from a slowed game to show that adding the component sets normal speed at once,
    // without waiting for a frame.
    w.engine.time().set_time_scale(0.3f);
    engine::SceneObject& o = w.object("panel");
    o.add_component<timescal>();
    EXPECT_FLOAT_EQ(w.engine.time().time_scale(), 1.0f);
    w.frames(11, 0.25);
    EXPECT_FLOAT_EQ(w.engine.time().time_scale(), 1.0f);
    // The checks at 2.75 s and 3.25 s lie on either side of the three seconds, so the exact frame
    // of the freeze does not matter.
    w.frames(2, 0.25);
    EXPECT_FLOAT_EQ(w.engine.time().time_scale(), 0.0f);
}

// Frozen game time: the spinner and the timer stand still, the delayed freeze never fires.
TEST(SmallHelpers, UnderTimeScaleZeroStandStill) {
    enginetest::World w;
    engine::SceneObject& o = w.object("o");
    engine::Ref<engine::SceneObject> ref(&o);
    auto* r = o.add_component<Rotate>();
    auto* d = o.add_component<destroyAfter>();
    d->destroyTime = 0.5f;
    // One frame at normal speed gets both helpers going, so the timer stands at 0.1 when the clock
    // stops and has to be found there fifty frames later.
    w.frame();
    w.object("panel").add_component<timescal>();
    // Comes after timescal is added, because that component sets the scale to 1 when it starts and
    // would undo the freeze.
    w.engine.time().set_time_scale(0.0f);
    const float y = r->angle.y;
    w.frames(50);
    // The spinner and the timer belong to this object, so they may be read only if it is still
    // alive.
    ASSERT_TRUE(ref);
    EXPECT_FLOAT_EQ(r->angle.y, y);
    EXPECT_FLOAT_EQ(d->timer, 0.1f);
    EXPECT_FLOAT_EQ(w.engine.time().time_scale(), 0.0f);
    w.engine.time().set_time_scale(1.0f);
    // The timer carries on from 0.1 and needs only 0.4 s more, well before timescal's three
    // seconds stop the clock again.
    w.frames(50);
    EXPECT_FALSE(ref);
}

class HelpTest : public ::testing::Test {
protected:
    // The world has to be declared first, as the input system and the box are both built from it.
    // It is also destroyed last.
    enginetest::World world;
    input::InputSystem input_system{world.engine};
    help* box = world.object("help").add_component<help>();
    static constexpr double kFrame = 0.25;

    HelpTest() {
        // Key states are shared beyond one test, so they are cleared here and again at the end to
        // keep a held key from leaking.
        input::reset_input();
        world.engine.add_system(&input_system);
        world.engine.time().set_fixed_delta_time(0.125f); // two physics steps a frame
        world.frame(kFrame);
    }
    ~HelpTest() override {
        // The engine was given a pointer to a member that is destroyed before the world, so it
        // must be taken out first.
        world.engine.remove_system(&input_system);
        input::reset_input();
    }
    // One complete press over three frames: down, held and released. The last frame lets the
    // release be seen, without which a second call would not count as a new press.
    void press_h() {
        input::set_scripted_key(input::Key::H, true);
        world.frame(kFrame);
        world.frame(kFrame); // held: no new press
        input::set_scripted_key(input::Key::H, false);
        world.frame(kFrame);
    }
};

TEST_F(HelpTest, EachPressOfHFlipsTheBoxOnceHoweverManyStepsTheFrameHas) {
    EXPECT_FALSE(box->hide);
    // With two physics steps in a frame, a flip on each step would cancel itself and leave the box
    // as it was. A flip on each held frame would do the same.
    press_h();
    EXPECT_TRUE(box->hide);
    press_h();
    EXPECT_FALSE(box->hide);
}

class FormationPanelTest : public uitest::UiTest {};

TEST_F(FormationPanelTest, InitialisesOnTheFirstFrameAndAClickSelectsAFormation) {
    set_screen(1280, 720);
    auto* c = world.object("gui").add_component<GUIController>();
    EXPECT_EQ(c->formationHandler.formationCount(), 9);
    // The number of formations is known straight away, but the panel is set up only by its first
    // frame, so a click before that has no panel to land on.
    EXPECT_FALSE(c->formationHandler.initialised());
    world.frame();
    ASSERT_TRUE(c->formationHandler.initialised());
    EXPECT_EQ(c->formationHandler.selected(), 0);

    // The row is centred along the bottom: the fourth button.
    const float width = 9 * FormationSwitchPanel::kButtonSize + 8 * FormationSwitchPanel::kGap;
    // Nine buttons with eight gaps are centred, three button-and-gap widths lead to the fourth,
    // and 16 more land inside it. Selection counts from zero, so the result is 3.
    const float x = (1280 - width) / 2 + 3 * (FormationSwitchPanel::kButtonSize + FormationSwitchPanel::kGap) + 16;
    const float y = 720 - 8 - 16;
    tap_at({x, y});
    world.frame();
    EXPECT_EQ(c->formationHandler.selected(), 3);
}

TEST(SceneFiles, KnowTheHelpersByTheirNames) {
    // Scene files refer to components by these strings, so renaming one of the types without
    // keeping its registered name would leave such files without a match.
    for (const char* name : {"curveMove", "offcurve", "Rotate", "destroyAfter", "timescal", "help",
                             "GUIController", "MitRectShowHide", "panelchanger", "uGUITools"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(engine::types().find(name), nullptr);
    }
}

TEST(SceneFiles, ASlidePanelReadsItsCurveAndDistance) {
    enginetest::World w;
    // Set up before the load, so that anything logged while reading the scene is caught.
    engine::LogCapture log;
    const engine::SceneFileLoad result = engine::load_scene_json(w.scene(), nlohmann::json::parse(R"({
        "objects": [ { "id": "panel", "name": "panel", "position": [0, 0, 0], "components": [ { "type": "curveMove",
            "fields": { "speed": 4, "quickSlideDistance": [0, -50, 0],
                        "curve": { "keys": [ { "time": 0, "value": 0.5 }, { "time": 1, "value": 1 } ] } } } ] } ] })"),
        "assets/scenes/Panel.json");
    ASSERT_TRUE(result.loaded);
    EXPECT_EQ(result.problems, 0);
    EXPECT_TRUE(log.records().empty());
    engine::SceneObject* panel = w.engine.find("panel");
    ASSERT_NE(panel, nullptr);
    // The panel has jumped before any frame, and by the distance from the file instead of the
    // default 200 to the side. The fields are thus in place before the mover is enabled.
    EXPECT_NEAR(panel->transform().position().y, -50.0f, 1e-3f);
    // Speed 4 over 0.125 s adds 0.5 to the step, but the curve is read before that. The first
    // frame closes half of 50, and the second closes three quarters of the remaining 25.
    w.frame(0.125); // curve 0.5 at step 0
    EXPECT_NEAR(panel->transform().position().y, -25.0f, 1e-3f);
    w.frame(0.125); // curve 0.75 at step 0.5: then the step reaches 1
    EXPECT_NEAR(panel->transform().position().y, -6.25f, 1e-3f);
    EXPECT_EQ(panel->get_component<curveMove>(), nullptr);
}

} // namespace
