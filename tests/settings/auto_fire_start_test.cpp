// A level starts with the player's automatic-fire default, whatever the weapons were left
// with by the level before, and shows the panel's button that switches it the other way;
// those buttons still switch it.

#include <gtest/gtest.h>

#include "level/level_fixture.h"
#include "platform/engine/handler.h"
#include "platform/shooter/weapon.h"
#include "platform/ui/button.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"

namespace {

class AutoFireStart : public leveltest::LevelFixture {
protected:
    void SetUp() override {
        LevelFixture::SetUp();
        // The level's panel: one button turns automatic fire on, the other off.
        on_ = AddButton("AutoShotButton", "autoshoting");
        off_ = AddButton("NotAutoShotButton", "noauto");
        controller_->Game_Elements.autoshot = ref(on_->object());
        controller_->Game_Elements.notautoshot = ref(off_->object());
    }
    void TearDown() override {
        shooter::Weapon::auto_fire = false;
        LevelFixture::TearDown();
    }
    ui::Button* AddButton(const std::string& name, const std::string& method) {
        auto* b = object(name).add_component<ui::Button>();
        b->on_click.push_back({ref(controller_->object()), method, {}});
        return b;
    }
    // The panel shows the button that switches to the other state.
    void ExpectPanel(bool auto_fire) {
        EXPECT_EQ(shooter::Weapon::auto_fire, auto_fire);
        EXPECT_EQ(Active("AutoShotButton"), !auto_fire);
        EXPECT_EQ(Active("NotAutoShotButton"), auto_fire);
    }
    ui::Button* on_ = nullptr;
    ui::Button* off_ = nullptr;
};

} // namespace

TEST_F(AutoFireStart, ALevelStartsFromThePlayersDefaultAndItsButtonsStillSwitchIt) {
    struct Case {
        int setting;
        bool left_by_last_level;
    };
    for (const Case c : {Case{1, false}, Case{0, true}, Case{1, true}, Case{0, false}}) {
        SCOPED_TRACE("default " + std::to_string(c.setting) + ", left " + std::to_string(c.left_by_last_level));
        settings::set(settings::keys::AutoFire, c.setting);
        shooter::Weapon::auto_fire = c.left_by_last_level;
        controller_->InitializeLevel(); // what every level start runs
        ExpectPanel(c.setting != 0);
    }

    settings::set(settings::keys::AutoFire, 1);
    Start(1);
    ExpectPanel(true);
    Frames(30);
    ExpectPanel(true);
    EXPECT_TRUE(off_->click());
    Frames(1);
    ExpectPanel(false);
    EXPECT_TRUE(on_->click());
    Frames(1);
    ExpectPanel(true);
    EXPECT_EQ(settings::get(settings::keys::AutoFire), 1) << "the panel switches this level, not the default";
}
