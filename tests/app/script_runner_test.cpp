// The automation script language, each command against a headless engine on a virtual clock.
#include <gtest/gtest.h>

#include <fstream>

#include "app/script_fixture.h"
#include "app/script_runner.h"
#include "platform/adsdk/ads_sdk.h"
#include "platform/adsdk/simulation.h"
#include "engine/engine_fixture.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_system.h"
#include "support/temp_dir.h"

namespace scripttest {

// What a button in a test scene does: writes a preference and a log line.
class TapRecorder : public engine::Component {
public:
    void Tapped() {
        // The count starts from 0 when the key is absent, so one tap stores 1 and a second would
        // store 2. A test can then tell a single click from a double one.
        device::preferences().set_int("ScriptTapped", device::preferences().get_int("ScriptTapped", 0) + 1);
        engine::log_info("tap recorder: tapped");
    }
};

// The button's handler holds the method as the string "Tapped", so the method has to be registered
// under that same name for the click to reach it.
IRONCONVOY_COMPONENT(TapRecorder) { type.method("Tapped", &TapRecorder::Tapped); }

// Cases either step the fixture's runner through whole frames, or give a local ScriptRunner one
// line and call before_frame on it. The second way works because commands run inside before_frame,
// up to the first wait.
class ScriptTest : public ScriptFixture {
protected:
    // No file is read here: "t.txt" is just the name that shows up in messages, as in "script
    // t.txt:2: ...".
    bool load(std::string_view text) { return runner.load_text(text, "t.txt"); }

    // A canvas with a button "PlayButton" whose click runs TapRecorder::Tapped.
    void build_button_scene() {
        engine::SceneObject& canvas = world.object("Canvas");
        canvas.add_component<ui::Canvas>();
        engine::SceneObject& b = world.object("PlayButton");
        b.transform().set_parent(&canvas.transform(), false);
        b.add_component<ui::RectTransform>()->size_delta = {200, 80};
        b.add_component<TapRecorder>();
        auto* button = b.add_component<ui::Button>();
        engine::Handler h;
        // The handler names its target object and method, so the object must carry the TapRecorder
        // added above.
        h.target = &b;
        h.method = "Tapped";
        button->on_click.push_back(h);
        // An active object with no UI element on it: it can be found by name, but a tap on it is
        // taken by nothing.
        world.object("Ground");
    }
};

TEST_F(ScriptTest, BadLinesFailAtLoadWithTheirLineNumber) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // Each reason is compared in full, so rewording a parser message means changing it here too.
    // Several commands appear more than once because a missing argument and a malformed one give
    // different reasons.
    const Case cases[] = {
        {"jump around", "unknown command \"jump\""},
        {"tap", "an object name is missing"},
        {"hold axis Horizontal", "expected an axis name and a value"},
        {"hold axis Horizontal fast", "\"fast\" is not a number"},
        {"hold key NoSuchKey", "unknown key \"NoSuchKey\""},
        {"hold thing X", "expected axis, button or key"},
        {"release button", "a name is missing"},
        {"wait 3 minutes", "expected frames or seconds"},
        {"wait -1 frames", "\"-1\" is not a frame count"},
        {"wait soon seconds", "\"soon\" is not a number of seconds"},
        {"wait 3", "expected wait N frames or wait S seconds"},
        {"screenshot", "a file name is missing"},
        {"expect pref GDPR", "expected expect pref KEY VALUE [DEFAULT]"},
        {"expect pref GDPR yes", "\"yes\" is not an integer"},
        {"expect pref GDPR 1 no", "\"no\" is not an integer"},
        {"expect weather sunny", "expected scene, log, pref, active, inactive, text, ad or near"},
        {"expect near Player", "expected expect near OBJECT OBJECT METRES"},
        {"perception maybe", "expected perception on or perception off"},
        {"expect ad banner", "expected expect ad interstitial, rewarded or none"},
        {"expect active", "an object name is missing"},
        {"expect text", "expected expect text NAME TEXT"},
        {"set pref Coins", "expected set pref KEY VALUE"},
        {"set pref Coins lots", "\"lots\" is not an integer"},
        {"set weather sunny", "expected set pref KEY VALUE"},
        {"expect scene", "a scene name is missing"},
        {"tap at 0.5", "expected tap at X Y"},
        {"drag 0 0 1 1", "expected drag X1 Y1 X2 Y2 SECONDS"},
        {"pinch 0.5 0.5 0.1 0.5 -1", "the seconds must not be negative"},
        {"finger 12 down 0 0", "expected finger N down|move X Y or finger N up (N from 0 to 9)"},
        {"finger 0 wiggle", "expected down, move or up"},
        {"finger 0 down 0.5", "expected X Y after down"},
        {"bot", "expected bot on [SEED] or bot off"},
        {"bot on lucky", "\"lucky\" is not a seed (a whole number >= 0)"},
        {"bot off now", "expected bot on [SEED] or bot off"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so the count of 1 below cannot include an error logged by
        // an earlier line.
        engine::LogCapture log;
        ScriptRunner r;
        EXPECT_FALSE(r.load_text(std::string("# first line\n") + c.line + "\nwait 1 frames\n", "t.txt")) << c.line;
        EXPECT_EQ(r.status(), Status::Failed);
        std::string expected = std::string("script t.txt:2: ") + c.line + ": " + c.reason;
        EXPECT_EQ(r.message(), expected);
        EXPECT_EQ(log.count(engine::LogLevel::Error, expected), 1) << c.line;
    }
}

TEST_F(ScriptTest, AMissingFileFailsToLoad) {
    // Nothing was written to the fresh directory, so the path does not exist. The runner reports
    // that through its return value and status.
    EXPECT_FALSE(runner.load(dir.path() / "none.txt"));
    EXPECT_EQ(runner.status(), Status::Failed);
    EXPECT_NE(runner.message().find("cannot be read"), std::string::npos);
}

TEST_F(ScriptTest, CommentsAndBlankLinesAreSkippedAndTheEndPasses) {
    // Covers an empty line, one of spaces, an indented comment and a Windows line ending. None of
    // them may be taken for a command.
    std::ofstream(dir.path() / "s.txt") << "# nothing to do\n\n   \n  # indented comment\r\n";
    ASSERT_TRUE(runner.load(dir.path() / "s.txt"));
    // Loading does not finish a script, even one with nothing to run. It takes a step to find the
    // end, hence the single frame counted next.
    EXPECT_EQ(runner.status(), Status::Running);
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(runner.status(), Status::Passed);
    EXPECT_TRUE(runner.message().empty());
}

TEST_F(ScriptTest, WaitFramesLetsExactlyThatManyFramesRun) {
    // The hold and the first wait are both read before frame 1, so C is down in frames 1 to 3. The
    // release comes before frame 4, the second wait covers frames 4 and 5, and frame 6 finds the
    // end.
    ASSERT_TRUE(load("hold key C\nwait 3 frames\nrelease key C\nwait 2 frames"));
    int held = 0;
    int frames = 0;
    while (!runner.finished()) {
        step();
        ++frames;
        held += input::get_key(input::Key::C);
    }
    EXPECT_EQ(held, 3);
    EXPECT_EQ(frames, 6); // 3 held, 2 waited, and the one that finds the end
}

TEST_F(ScriptTest, WaitSecondsCountsRealTimeEvenWhenTheGameIsPaused) {
    // Scaled game time stands still at 0. A wait that counted it would never end, and the loop
    // below has no frame limit.
    world.engine.time().set_time_scale(0.0f);
    ASSERT_TRUE(load("wait 0.5 seconds\nhold button Jump\nwait 1 frames"));
    double start = -1, pressed_at = -1;
    while (!runner.finished()) {
        step();
        // Taken after the first step, so it is the real time of the frame in which the wait began.
        if (start < 0) start = world.engine.time().real_time();
        if (input::get_button_down("Jump")) pressed_at = world.engine.time().real_time();
    }
    ASSERT_GE(pressed_at, 0.0);
    EXPECT_GE(pressed_at - start, 0.5 - 1e-9);
    // The wait can only end on a frame boundary, so the press may come up to two frames late. The
    // lower bound above allows only for rounding.
    EXPECT_LE(pressed_at - start, 0.5 + 2 * enginetest::World::kFrame);
}

TEST_F(ScriptTest, HoldAndReleaseAxesButtonsAndKeys) {
    // "Mouse X" contains a space: when holding, the last word is the value and the words before it
    // are the axis name. Escape is held but Back is released, because both names mean the same
    // key.
    ASSERT_TRUE(load("hold axis Mouse X -0.5\nhold button Fire1\nhold key Escape\nwait 1 frames\n"
                     "release axis Mouse X\nrelease button Fire1\nrelease key Back\nwait 1 frames"));
    step();
    EXPECT_EQ(input::get_axis("Mouse X"), -0.5f);
    EXPECT_TRUE(input::get_button_down("Fire1"));
    EXPECT_TRUE(input::get_key_down(input::Key::Escape));
    // The down and up states are checked one step apart, so the wait between hold and release is
    // needed to give the press a frame of its own.
    step();
    EXPECT_EQ(input::get_axis("Mouse X"), 0.0f);
    EXPECT_TRUE(input::get_button_up("Fire1"));
    EXPECT_TRUE(input::get_key_up(input::Key::Escape));
    run();
    EXPECT_EQ(runner.status(), Status::Passed);
}

TEST_F(ScriptTest, HeldInputIsLetGoWhenTheRunnerGoes) {
    {
        // The inner scope ends this runner's life while the axis is still held, as the script has
        // no release line. Destroying the runner must clear the hold, or it would leak into
        // whatever runs next.
        ScriptRunner r;
        ASSERT_TRUE(r.load_text("hold axis Horizontal 1", "t.txt"));
        r.before_frame(world.engine);
        world.frame();
        EXPECT_EQ(input::get_axis("Horizontal"), 1.0f);
    }
    // The axis is read after another frame, so that the input system has had a chance to take up
    // the change.
    world.frame();
    EXPECT_EQ(input::get_axis("Horizontal"), 0.0f);
}

TEST_F(ScriptTest, ExpectSceneNamesTheActiveScene) {
    ASSERT_TRUE(load("expect scene ScriptTest\nexpect scene MainMenu\nexpect scene ScriptTest"));
    run();
    EXPECT_EQ(runner.status(), Status::Failed);
    EXPECT_EQ(runner.message(), "script t.txt:2: expect scene MainMenu: active scene is ScriptTest");
}

TEST_F(ScriptTest, ExpectLogSeesOnlyLinesSinceTheScriptStarted) {
    engine::log_info("before the script: early bird");
    // A # inside a line belongs to the text being looked for; it starts a comment only at the
    // beginning of a line. The last line looks for words that were logged before the script was
    // loaded, so it must fail.
    ASSERT_TRUE(load("wait 1 frames\nexpect log late # bird\nexpect log early bird"));
    // Starts the script and brings it to its wait, so the warning logged next falls within the
    // script's time.
    runner.before_frame(world.engine);
    engine::log_warning("a late # bird sings");
    run();
    EXPECT_EQ(runner.status(), Status::Failed);
    EXPECT_EQ(runner.message(), "script t.txt:3: expect log early bird: no log line contains \"early bird\"");
}

TEST_F(ScriptTest, ExpectPrefReadsTheStoreWithAnOptionalDefault) {
    // The fixture has cleared the store, so Coins is present while GDPR is absent and falls back
    // to a default.
    device::preferences().set_int("Coins", 250);
    struct Case {
        const char* line;
        bool passes;
        const char* reason;
    };
    const Case cases[] = {
        {"expect pref Coins 250", true, ""},
        {"expect pref Coins 0", false, "Coins is 250"},
        {"expect pref GDPR 0", true, ""},      // absent: 0 unless told otherwise
        {"expect pref GDPR 1 1", true, ""},    // absent, read with its default
        {"expect pref GDPR 1", false, "GDPR is 0"},
        {"expect pref Coins 250 1", true, ""}, // present: the default does not matter
    };
    for (const Case& c : cases) {
        ScriptRunner r;
        ASSERT_TRUE(r.load_text(c.line, "t.txt"));
        // No frame is run: a check is decided within before_frame, and a script that has no more
        // lines passes in the same call.
        r.before_frame(world.engine);
        EXPECT_EQ(r.status(), c.passes ? Status::Passed : Status::Failed) << c.line;
        if (!c.passes) {
            EXPECT_EQ(r.message(), std::string("script t.txt:1: ") + c.line + ": " + c.reason);
        }
    }
}

TEST_F(ScriptTest, SetPrefWritesTheStoreForLaterChecks) {
    // There are no waits, so each write must be visible to the very next command. The second write
    // also shows that a negative value is accepted and replaces the old one.
    ASSERT_TRUE(load("set pref Coins 700\nexpect pref Coins 700\nset pref Coins -5\nexpect pref Coins -5"));
    run();
    EXPECT_EQ(runner.status(), Status::Passed) << runner.message();
    EXPECT_EQ(device::preferences().get_int("Coins", 0), -5);
}

// As on the settings screen: a preset brings its parts along, and a part makes it CUSTOM.
TEST_F(ScriptTest, SetPrefOfASettingGoesTheScreensWay) {
    // Preset 0 brings render scale 70 and anti-aliasing 0 with it. Setting the scale to 90
    // afterwards no longer fits that preset, so the stored preset becomes 3, the custom one.
    ASSERT_TRUE(load("set pref Settings.Preset 0\nexpect pref Settings.RenderScale 70\n"
                     "expect pref Settings.AntiAliasing 0\nset pref Settings.RenderScale 90\n"
                     "expect pref Settings.Preset 3"));
    run();
    EXPECT_EQ(runner.status(), Status::Passed) << runner.message();
}

TEST_F(ScriptTest, ExpectActiveInactiveAndTextLookAtActiveObjects) {
    engine::SceneObject& badge = world.object("CoinBadge");
    engine::SceneObject& label = world.object("Amount");
    label.transform().set_parent(&badge.transform(), false);
    label.add_component<ui::Text>()->text = "$ 250";
    // Exists but is inactive, unlike "Nowhere", which is never created. Both satisfy expect
    // inactive, and neither can be found by the checks that need an active object.
    world.object("Hidden").set_active(false);
    struct Case {
        const char* line;
        const char* reason; // empty: passes
    };
    // Text must match as a whole: "$ 25" fails against "$ 250" although it is the start of it.
    // This is stricter than expect log, which accepts a line that contains the words.
    const Case cases[] = {
        {"expect active CoinBadge", ""},
        {"expect active Hidden", "no active object named \"Hidden\""},
        {"expect inactive Hidden", ""},
        {"expect inactive Nowhere", ""},
        {"expect inactive CoinBadge", "an active object is named \"CoinBadge\""},
        {"expect text CoinBadge $ 250", ""}, // the text of a child counts
        {"expect text Amount $ 250", ""},
        {"expect text Amount $ 25", "the text is \"$ 250\""},
        {"expect text Hidden x", "no active object named \"Hidden\""},
        {"expect text Ground x", "\"Ground\" shows no text"},
    };
    // Active but without any text, so its failure reads differently from that of an object that
    // cannot be found.
    world.object("Ground");
    for (const Case& c : cases) {
        ScriptRunner r;
        ASSERT_TRUE(r.load_text(c.line, "t.txt"));
        r.before_frame(world.engine);
        const bool passes = c.reason[0] == '\0';
        EXPECT_EQ(r.status(), passes ? Status::Passed : Status::Failed) << c.line;
        if (!passes) {
            EXPECT_EQ(r.message(), std::string("script t.txt:1: ") + c.line + ": " + c.reason);
        }
    }
}

TEST_F(ScriptTest, ExpectAdNamesTheFullScreenAdUp) {
    // The ad state is reached through free functions and not owned by the fixture, so it is reset
    // here and again at the end to keep other tests unaffected.
    adsdk::reset();
    adsdk::Config config;
    config.latency = 0.0f;
    adsdk::set_config(config);
    adsdk::InterstitialAd ad("unit");
    ad.load({});
    // Loading is finished by a worker. Wait for it to go idle first and then deliver its queued
    // events; draining earlier could miss the result.
    adsdk::wait_worker_idle();
    adsdk::drain_events();
    ASSERT_TRUE(ad.is_loaded());
    // A new runner for each line, because a failed one stays failed. Returning the message instead
    // of a bool lets a mismatch show its reason.
    auto check = [&](const char* line) {
        ScriptRunner r;
        EXPECT_TRUE(r.load_text(line, "t.txt"));
        r.before_frame(world.engine);
        return r.status() == Status::Passed ? std::string("passed") : r.message();
    };
    EXPECT_EQ(check("expect ad none"), "passed");
    ad.show();
    EXPECT_EQ(check("expect ad interstitial"), "passed");
    EXPECT_EQ(check("expect ad none"), "script t.txt:1: expect ad none: the ad up is interstitial");
    adsdk::close_overlay();
    EXPECT_EQ(check("expect ad none"), "passed");
    adsdk::reset();
}

TEST_F(ScriptTest, ScreenshotsAreSkippedWithoutAWindow) {
    engine::LogCapture log;
    // No screenshot writer has been set, which is how a run without a window looks to the runner.
    // The command is then logged and skipped, and the script still passes.
    ASSERT_TRUE(load("wait 1 frames\nscreenshot shot.png"));
    run();
    EXPECT_EQ(runner.status(), Status::Passed);
    EXPECT_EQ(log.count("script t.txt:2: no window, screenshot shot.png skipped"), 1);
}

TEST_F(ScriptTest, ScreenshotsAreWrittenAfterTheFrameIsDrawn) {
    std::vector<std::string> written;
    std::vector<int64_t> at_frame;
    bool writer_result = true;
    runner.set_screenshot_writer([&](const std::filesystem::path& p) {
        written.push_back(p.string());
        // Records the frame in which the writer is called, not the one in which the script line
        // was read.
        at_frame.push_back(world.engine.time().frame_count());
        return writer_result;
    });
    ASSERT_TRUE(load("wait 2 frames\nscreenshot a.png\nscreenshot b.png"));
    step();
    step();
    // The two steps so far are used up by the wait. Both screenshot lines are read before frame 3
    // and written once that frame has run, so each records frame 3.
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(runner.status(), Status::Running);
    step();
    EXPECT_EQ(written, (std::vector<std::string>{"a.png", "b.png"})); // both of frame 3
    EXPECT_EQ(at_frame, (std::vector<int64_t>{3, 3}));
    EXPECT_EQ(runner.status(), Status::Passed);

    ScriptRunner failing;
    failing.set_screenshot_writer([](const std::filesystem::path&) { return false; });
    ASSERT_TRUE(failing.load_text("screenshot c.png", "t.txt"));
    // The three calls of step() written out for a local runner. The write is attempted in
    // after_frame, so before_frame alone would not show the failure.
    failing.before_frame(world.engine);
    world.frame();
    failing.after_frame(world.engine);
    EXPECT_EQ(failing.status(), Status::Failed);
    // The failure turns up after the last line has been read, yet it must still name the line that
    // asked for the screenshot and keep the script from passing.
    EXPECT_EQ(failing.message(), "script t.txt:1: screenshot c.png: the screenshot could not be written");
}

TEST_F(ScriptTest, TapClicksTheButtonAndTheChecksSeeItsHandler) {
    build_button_scene();
    world.frame(); // laid out once
    // The first check shows that the count starts at 0, so the later 1 comes from this tap. The
    // wait puts a frame between the tap and the checks on its effects.
    ASSERT_TRUE(load("expect pref ScriptTapped 0\ntap PlayButton\nwait 1 frames\n"
                     "expect pref ScriptTapped 1\nexpect log tap recorder: tapped"));
    run();
    EXPECT_EQ(runner.status(), Status::Passed) << runner.message();
    EXPECT_EQ(device::preferences().get_int("ScriptTapped", 0), 1);
}

TEST_F(ScriptTest, TapWithAlternativesTakesTheFirstActiveName) {
    build_button_scene();
    world.frame();
    // Missing is passed over and PlayButton is taken. Choosing Ground would fail the script, since
    // it is active but nothing on it takes a tap.
    ASSERT_TRUE(load("tap Missing | PlayButton | Ground\nwait 1 frames\nexpect pref ScriptTapped 1"));
    run();
    EXPECT_EQ(runner.status(), Status::Passed) << runner.message();

    ScriptRunner none;
    ASSERT_TRUE(none.load_text("tap Missing | Absent", "t.txt"));
    none.before_frame(world.engine);
    EXPECT_EQ(none.status(), Status::Failed);
    // When no alternative is active, the message quotes the whole list and not just the last name
    // tried.
    EXPECT_EQ(none.message(), "script t.txt:1: tap Missing | Absent: no active object named \"Missing | Absent\"");
}

TEST_F(ScriptTest, TapFailsWhenNoObjectOrNoElementTakesIt) {
    build_button_scene();
    world.frame();
    struct Case {
        const char* line;
        const char* reason;
    };
    // Two separate failures: no active object has the name, or one does but no element takes the
    // tap at its place.
    const Case cases[] = {
        {"tap Missing", "no active object named \"Missing\""},
        {"tap Ground", "nothing took the tap"},
    };
    for (const Case& c : cases) {
        ScriptRunner r;
        ASSERT_TRUE(r.load_text(c.line, "t.txt"));
        r.before_frame(world.engine);
        EXPECT_EQ(r.status(), Status::Failed);
        EXPECT_EQ(r.message(), std::string("script t.txt:1: ") + c.line + ": " + c.reason);
    }
    // Neither failed tap may have landed on the button that is also in the scene.
    EXPECT_EQ(device::preferences().get_int("ScriptTapped", 0), 0);
}

TEST_F(ScriptTest, AFailedCheckStopsTheScript) {
    ASSERT_TRUE(load("expect scene Elsewhere\nhold button Jump"));
    run();
    // One more frame after the script has ended, so that a hold made by mistake would have time to
    // show in the input.
    world.frame();
    EXPECT_EQ(runner.status(), Status::Failed);
    EXPECT_FALSE(input::get_button("Jump"));
}

} // namespace scripttest
