// The settings' values: held in range, applied where the game reads them, presets and their
// parts, resets that never touch the privacy answer, and keys on the one bindings table.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/audio/mixer_asset.h"
#include "platform/engine/asset_path.h"
#include "platform/audio/audio_listener.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/device/screen.h"
#include "platform/input/bindings.h"
#include "platform/input/touch_control.h"
#include "platform/render/render_quality.h"
#include "platform/shooter/touch_layout.h"
#include "platform/ui/text_scale.h"
#include "settings/KeyBindings.h"
#include "settings/Settings.h"
#include "settings/TouchPlaces.h"
#include "support/temp_dir.h"
#include "vehicles/DrivingTouchPlaces.h"

namespace {

namespace keys = settings::keys;

// Settings are changed through the settings functions or written raw into the preferences, then
// read back where the game uses them: mixer, bindings table, touch preferences, render quality,
// screen and touch places. All of that is process-wide, so SetUp builds a known state before each
// test and TearDown applies a fresh player's settings after it. Raw writes stand for stores that
// are old or damaged, which the reading side has to hold in range. The overlap test at the end
// only reads default layouts and needs no fixture.
class SettingsValues : public ::testing::Test {
protected:
    void SetUp() override {
        saved_root_ = engine::asset_root();
        engine::set_asset_root(IRONCONVOY_TEST_ASSET_DIR); // the game's mixer asset
        device::set_data_directory(dir_.path());
        device::reset_preferences();
        device::reset_screen();
        device::preferences().set_int("GDPR", 1);
        input::bindings() = input::Bindings::defaults();
        // Comes last, because it carries the stored values to the places the game reads; the
        // directory, screen and table must already be in their starting state.
        settings::apply_all();
    }
    void TearDown() override {
        // Back to a fresh player's settings for whatever runs next in this process.
        device::set_data_directory(fresh_.path());
        // Reset after the switch to fresh_, which no test writes to, so the apply_all below finds
        // no stored choices and falls back to the defaults.
        device::reset_preferences();
        settings::apply_all();
        input::bindings() = input::Bindings::defaults();
        device::reset_preferences();
        device::reset_screen();
        device::set_data_directory({});
        engine::set_asset_root(saved_root_);
    }
    // Gives the scale of the first source of that kind in the axis row, or 0 if the row has none.
    // The row itself must exist, since the lookup is dereferenced directly.
    static float ScaleOf(const char* row, input::AxisSource::Kind kind) {
        for (const input::AxisSource& s : input::bindings().find_axis(row)->sources)
            if (s.kind == kind) return s.scale;
        return 0;
    }
    // dir_ holds the test's own store; fresh_ stays unused until TearDown.
    testsupport::TempDir dir_, fresh_;
    std::filesystem::path saved_root_;
};

} // namespace

TEST_F(SettingsValues, ValuesAreHeldInRangeAndAppliedAtOnce) {
    settings::set(keys::MasterVolume, 140);
    EXPECT_EQ(settings::get(keys::MasterVolume), 100);
    settings::set(keys::MusicVolume, -5);
    EXPECT_EQ(settings::get(keys::MusicVolume), 0);
    EXPECT_FLOAT_EQ(audio::exposed_volume("Music"), 0.0f);
    settings::set(keys::EffectsVolume, 50);
    EXPECT_FLOAT_EQ(audio::exposed_volume("SFX"), 0.5f);
    // 0.5 * 0.9 = 0.45: the effects setting reaches the collisions group as well, on top of a
    // factor of 0.9 that the setting leaves alone.
    EXPECT_FLOAT_EQ(audio::effective_gain_in(audio::default_mixer_groups(), "collisions"), 0.5f * 0.9f);
    // A stored value outside the range (an old or edited store) reads held too.
    device::preferences().set_int(keys::TextSize, 9);
    // The 9 never passed through set, so get has to do the holding; 2 is the top text size.
    EXPECT_EQ(settings::get(keys::TextSize), 2);

    // Muting acts on the listener, so unmuting brings sound back without any volume setting being
    // written again.
    settings::set(keys::Muted, 1);
    EXPECT_FLOAT_EQ(audio::listener_volume(), 0.0f);
    settings::set(keys::Muted, 0);
    EXPECT_FLOAT_EQ(audio::listener_volume(), 1.0f);

    // Text size is a step number, with step 0 meaning a scale of 0.85, while opacity is a
    // percentage, so 40 becomes 0.4.
    settings::set(keys::TextSize, 0);
    EXPECT_FLOAT_EQ(ui::text_scale(), 0.85f);
    settings::set(keys::TouchOpacity, 40);
    EXPECT_FLOAT_EQ(input::touch_preferences().opacity, 0.4f);
}

TEST_F(SettingsValues, LookSpeedsAndInvertReachTheOneBindingsTable) {
    // The default scales are read before anything changes, so the expectations are ratios and
    // survive a retuned table: 200 percent is twice the mouse scale, and 50 percent inverted is
    // -0.5 times the pad's.
    const float mouse = ScaleOf("Mouse X", input::AxisSource::Kind::Mouse);
    const float pad_y = ScaleOf("Mouse Y", input::AxisSource::Kind::Pad);
    settings::set(keys::MouseSensitivity, 200);
    settings::set(keys::PadSensitivity, 50);
    settings::set(keys::TouchSensitivity, 150);
    settings::set(keys::InvertY, 1);
    EXPECT_FLOAT_EQ(ScaleOf("Mouse X", input::AxisSource::Kind::Mouse), mouse * 2.0f);
    EXPECT_FLOAT_EQ(ScaleOf("Mouse Y", input::AxisSource::Kind::Pad), -pad_y * 0.5f);
    // Touch look has no row in the table; its gain and inversion are kept in the touch
    // preferences.
    EXPECT_FLOAT_EQ(input::touch_preferences().look_gain, 1.5f);
    EXPECT_TRUE(input::touch_preferences().invert_y);
    // Applying again (a restart, another change) starts from the defaults, not from itself.
    settings::apply_all();
    // Scaling the already scaled row would give mouse * 4 here.
    EXPECT_FLOAT_EQ(ScaleOf("Mouse X", input::AxisSource::Kind::Mouse), mouse * 2.0f);
}

TEST_F(SettingsValues, APresetSetsItsPartsAndChangingAPartMakesItCustom) {
    settings::set(keys::Preset, static_cast<int>(settings::PresetChoice::Low));
    EXPECT_EQ(settings::get(keys::RenderScale), 70);
    EXPECT_EQ(settings::get(keys::ViewDistance), 60);
    EXPECT_FLOAT_EQ(render::render_quality().view_distance, 0.6f);
    EXPECT_FLOAT_EQ(render::render_quality().particles, 0.4f);
    // Low had set particles to 40 percent, so 0 no longer matches the preset and the choice turns
    // to Custom.
    settings::set(keys::Particles, 0);
    EXPECT_EQ(settings::get(keys::Preset), static_cast<int>(settings::PresetChoice::Custom));
    EXPECT_FLOAT_EQ(render::render_quality().particles, 0.0f);
    // Stepping through the choices wraps; CUSTOM is one of them and changes nothing.
    settings::step(keys::Preset, +1);
    // One step on from Custom lands on Low, so Custom is the last choice and Low the first.
    EXPECT_EQ(settings::get(keys::Preset), static_cast<int>(settings::PresetChoice::Low));
}

TEST_F(SettingsValues, FrameCapVsyncAndBatterySaverReachTheScreen) {
    settings::set(keys::FrameCap, static_cast<int>(settings::FrameCapChoice::Fps60));
    EXPECT_EQ(device::screen().frame_cap, 60);
    // The saver's 30 wins over the chosen 60 while it is on.
    settings::set(keys::BatterySaver, 1);
    EXPECT_EQ(device::screen().frame_cap, 30);
    settings::set(keys::BatterySaver, 0);
    settings::set(keys::FrameCap, static_cast<int>(settings::FrameCapChoice::Uncapped));
    // In the screen's state 0 means no cap, not zero frames.
    EXPECT_EQ(device::screen().frame_cap, 0);
    settings::set(keys::VSync, 0);
    EXPECT_FALSE(device::screen().vsync);
}

TEST_F(SettingsValues, AResetRestoresItsPageOnlyAndNeverThePrivacyAnswer) {
    settings::set(keys::MasterVolume, 30);
    settings::set(keys::InvertY, 1);
    settings::set(keys::GDPR, 0);
    settings::reset_page(settings::Page::Audio);
    EXPECT_EQ(settings::get(keys::MasterVolume), 100);
    EXPECT_EQ(settings::get(keys::InvertY), 1);
    settings::reset_page(settings::Page::Privacy);
    // Read raw with a fallback of -1, which tells a kept 0 from an erased answer; the 1 from SetUp
    // would show up as well.
    EXPECT_EQ(device::preferences().get_int("GDPR", -1), 0);
}

TEST_F(SettingsValues, AReboundKeyReplacesTheRowsKeyAndKeepsThePadAndConflictsShowBothWays) {
    const settings::KeyAction& jump = *settings::find_key_action("Jump");
    const settings::KeyAction& forward = *settings::find_key_action("Forward");
    settings::bind_key(jump, input::Key::J);
    settings::bind_key(forward, input::Key::UpArrow);
    const input::ButtonBinding* row = input::bindings().find_button("Jump");
    // The key source comes first and the pad second, and the new key takes the old one's slot
    // instead of adding a third source.
    ASSERT_EQ(row->sources.size(), 2u);
    EXPECT_EQ(row->sources[0].key, input::Key::J);
    EXPECT_EQ(row->sources[1].kind, input::ButtonSource::Kind::Pad);
    // Forward is no button row but the positive side of the Vertical axis, so its key lands there.
    EXPECT_EQ(input::bindings().find_axis("Vertical")->sources[0].positive, input::Key::UpArrow);
    EXPECT_EQ(settings::key_conflict(jump), nullptr);

    const settings::KeyAction& crouch = *settings::find_key_action("Crouch");
    settings::bind_key(crouch, input::Key::J);
    // Conflicts are compared by address, which works because find_key_action and key_conflict hand
    // out the same action entries.
    EXPECT_EQ(settings::key_conflict(crouch), &jump);
    EXPECT_EQ(settings::key_conflict(jump), &crouch);
    // A stored number that is no key falls back to the default.
    device::preferences().set_int(settings::key_preference(jump), 9999);
    // The 9999 is written past bind_key, straight under the action's preference name, so the check
    // on reading is what catches it.
    EXPECT_EQ(settings::bound_key(jump), input::Key::Space);

    settings::reset_page(settings::Page::Controls);
    // Resetting the Controls page covers the keys too: Crouch goes from J back to C.
    EXPECT_EQ(input::bindings().find_button("Crouch")->sources[0].key, input::Key::C);
}

TEST_F(SettingsValues, TouchPlacesStayInsideTheScreenAndReset) {
    shooter::TouchPlace far = shooter::TouchLayout::default_places()[0];
    far.x = 5000;
    far.y = -40;
    far.size = 999;
    settings::store_touch_place(0, far);
    const shooter::TouchPlace& kept = shooter::TouchLayout::places()[0];
    EXPECT_FLOAT_EQ(kept.size, settings::kTouchMaxSize);
    // The size is held first and the position then depends on it: 999 shrinks to the maximum, and
    // x stops where a button of that size still fits.
    EXPECT_FLOAT_EQ(kept.x, settings::kTouchReferenceWidth - settings::kTouchMaxSize);
    EXPECT_FLOAT_EQ(kept.y, 0.0f);
    settings::reset_touch_places();
    EXPECT_FLOAT_EQ(shooter::TouchLayout::places()[0].x, shooter::TouchLayout::default_places()[0].x);
}

// A driving place written out of range by hand (a broken preference file) is held inside
// the screen at start-up; a page's reset leaves the other page as the player had it.
TEST_F(SettingsValues, DrivingPlacesStayInsideTheScreenAndResetByPage) {
    // Written straight to the store, so nothing is held until apply_touch_places reads it. Each
    // value breaks a different limit: X too low, Y too far down for the held height, W too small,
    // H too large.
    device::preferences().set_ints({{"Settings.Touch.Throttle.X", -300}, {"Settings.Touch.Throttle.Y", 900},
                                    {"Settings.Touch.Throttle.W", 10}, {"Settings.Touch.Throttle.H", 5000}});
    settings::apply_touch_places();
    const DrivingTouchPlace& gas = driving_touch_places()[2];
    // The checks rely on index 2 being the throttle, so a reordered list stops the test here.
    ASSERT_STREQ(gas.name, "Throttle");
    EXPECT_FLOAT_EQ(gas.x, 0.0f);
    EXPECT_FLOAT_EQ(gas.width, settings::kTouchMinSize);
    EXPECT_FLOAT_EQ(gas.height, settings::kTouchMaxSize);
    EXPECT_FLOAT_EQ(gas.y, settings::kTouchReferenceHeight - settings::kTouchMaxSize);

    shooter::TouchPlace fire = shooter::TouchLayout::default_places()[0];
    fire.x = 300;
    settings::store_touch_place(0, fire);
    settings::reset_touch_places(settings::TouchPage::OnFoot);
    EXPECT_FLOAT_EQ(shooter::TouchLayout::places()[0].x, shooter::TouchLayout::default_places()[0].x);
    // Still the held 0 from the broken store: resetting the on-foot page has not touched the
    // driving page.
    EXPECT_FLOAT_EQ(driving_touch_places()[2].x, 0.0f);
    settings::reset_touch_places(settings::TouchPage::Driving);
    EXPECT_FLOAT_EQ(driving_touch_places()[2].x, default_driving_touch_places()[2].x);
}

// The default layouts have no two buttons on one spot: the on-foot kit's with a vehicle's
// GET IN (shown together beside a vehicle), and the driving layout's among themselves.
// Places are reference pixels stretched over the screen, so this holds on every screen.
TEST(TouchDefaults, NoTwoButtonsOfALayoutOverlap) {
    struct Box {
        const char* name;
        engine::Rect r;
    };
    // Strict comparisons let buttons share an edge: one ending at x 100 and another starting at
    // 100 do not overlap. Both axes must overlap for a hit.
    auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x_max() && b.x < a.x_max() && a.y < b.y_max() && b.y < a.y_max();
    };
    std::vector<Box> on_foot, driving;
    // On-foot buttons are square, so size serves as width and height; driving places carry both.
    for (const shooter::TouchPlace& p : shooter::TouchLayout::default_places())
        on_foot.push_back({p.name, {p.x, p.y, p.size, p.size}});
    on_foot.push_back({"GetIn", {kGetInTouchPlace.x, kGetInTouchPlace.y, kGetInTouchPlace.width, kGetInTouchPlace.height}});
    for (const DrivingTouchPlace& p : default_driving_touch_places()) driving.push_back({p.name, {p.x, p.y, p.width, p.height}});
    // Starting j at i + 1 takes each pair once and never a button with itself, so four buttons
    // give six checks.
    for (const auto* layout : {&on_foot, &driving})
        for (std::size_t i = 0; i < layout->size(); ++i)
            for (std::size_t j = i + 1; j < layout->size(); ++j)
                EXPECT_FALSE(overlap((*layout)[i].r, (*layout)[j].r)) << (*layout)[i].name << " and " << (*layout)[j].name;
}
