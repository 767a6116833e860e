// The key list's controller column: a tap listens, the next controller button pressed is
// taken (not the one already down), a shared button shows red on both rows and in the
// conflicts line, and the bindings table's row has the new button.

#include <gtest/gtest.h>

#include "input/input_fixture.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/engine/scene_object.h"
#include "platform/ui/text.h"
#include "settings/KeyBindings.h"
#include "settings/SettingsKeyRow.h"
#include "support/temp_dir.h"

namespace {

// Each test starts from the default bindings table and a fresh data directory, and the destructor
// puts this process-wide state back. Rows are built by hand on bare scene objects, then controller
// events and frames drive them. A choice made in a row is checked in four places: the row's text,
// the conflicts line, the bindings table and the stored preference.
class KeyList : public inputtest::InputTest {
protected:
    // The table is shared by the whole process, so it goes back to the defaults before the stored
    // keys are applied; a binding left by an earlier test would otherwise stay in it.
    KeyList() {
        device::set_data_directory(dir_.path());
        device::reset_preferences();
        input::bindings() = input::Bindings::defaults();
        settings::apply_key_bindings();
    }
    // The body runs before dir_ is destroyed, so the data directory is pointed elsewhere while the
    // temporary one still exists.
    ~KeyList() override {
        input::bindings() = input::Bindings::defaults();
        device::reset_preferences();
        device::set_data_directory({});
    }
    // The suffix gives an action's key row and pad row different object names. The value text is
    // wired by hand, as no scene file does it here.
    settings::SettingsKeyRow& Row(const char* action, bool pad) {
        engine::SceneObject& o = world.object(std::string(action) + (pad ? "Pad" : "Key"));
        auto* row = o.add_component<settings::SettingsKeyRow>();
        row->action = action;
        row->pad = pad;
        row->value = o.add_component<ui::Text>();
        return *row;
    }
    testsupport::TempDir dir_;
};

} // namespace

TEST_F(KeyList, AControllerButtonIsTakenOnItsPressAndAConflictShows) {
    settings::SettingsKeyRow& use = Row("Use", true);
    settings::SettingsKeyRow& next = Row("NextWeapon", true);
    engine::SceneObject& line = world.object("Conflicts");
    auto* conflicts = line.add_component<settings::SettingsKeyConflicts>();
    conflicts->text = line.add_component<ui::Text>();
    frame();
    EXPECT_EQ(use.value->text, "X");
    EXPECT_EQ(next.value->text, "RB");

    feed(inputtest::pad_button_event(0, SDL_CONTROLLER_BUTTON_A, true)); // the button that pressed the row
    frame();
    use.Listen();
    frame();
    // A has been down since before Listen, so the prompt still showing proves that a held button
    // does not count as a press.
    EXPECT_EQ(use.value->text, "PRESS...");
    feed(inputtest::pad_button_event(0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, true));
    frame();
    feed(inputtest::pad_button_event(0, SDL_CONTROLLER_BUTTON_A, false));
    feed(inputtest::pad_button_event(0, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, false));
    frame();

    const settings::KeyAction& use_action = *settings::find_key_action("Use");
    EXPECT_EQ(settings::bound_pad(use_action), input::PadButton::RightShoulder);
    EXPECT_EQ(use.value->text, "RB");
    // Only the green channel is compared, so the exact shade of red may change freely.
    EXPECT_NE(use.value->color.g, 1.0f) << "red: NEXT WEAPON has RB too";
    EXPECT_EQ(conflicts->text->text, "RB is USE / GET IN and NEXT WEAPON.");
    const input::ButtonBinding* row = input::bindings().find_button("Use");
    ASSERT_NE(row, nullptr);
    // The row can hold sources of several kinds, so all are scanned, and pad is compared only
    // where the kind is Pad. RB has to replace X, not join it.
    bool has_rb = false, has_x = false;
    for (const input::ButtonSource& s : row->sources) {
        has_rb |= s.kind == input::ButtonSource::Kind::Pad && s.pad == input::PadButton::RightShoulder;
        has_x |= s.kind == input::ButtonSource::Kind::Pad && s.pad == input::PadButton::X;
    }
    EXPECT_TRUE(has_rb);
    EXPECT_FALSE(has_x);
    // The fallback of -1 shows up here if the choice reached the table but was never stored.
    EXPECT_EQ(device::preferences().get_int("Settings.Pad.Use", -1), static_cast<int>(input::PadButton::RightShoulder));

    // The reset does not go through the rows; one frame later they and the conflicts line must
    // have caught up by themselves.
    settings::reset_key_bindings();
    frame();
    EXPECT_EQ(use.value->text, "X");
    EXPECT_EQ(conflicts->text->text, "");
}
