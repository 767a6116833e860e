// The settings screen over the gameplay scene's pause panel, in-process on the real scene:
// SETTINGS opens it (the scene brings no host of its own), the text size changes, the
// first back key closes the screen and leaves the level paused, the second resumes it, and
// the level's clock runs on with its texts at the new size.

#include <gtest/gtest.h>

#include <string>

#include "app/level_start.h"
#include "app/platform_systems.h"
#include "core/GameManager.h"
#include "core/SaveData.h"
#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/ui/text_layout.h"
#include "scene_fixture.h"
#include "settings/SettingKeys.h"
#include "settings/Settings.h"
#include "settings/SettingsHost.h"

namespace {

class PauseSettings : public settingstest::ReturningPlayer {
protected:
    void SetUp() override {
        ReturningPlayer::SetUp();
        GameManager::ResetForTests();
        SaveData::Instance.reset();
        input::reset_input();
    }
    void TearDown() override {
        input::reset_input();
        GameManager::ResetForTests();
        SaveData::Instance.reset();
        ReturningPlayer::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            clock_.advance(1.0 / 60.0);
            eng_.run_frame();
        }
    }
    void Click(const std::string& name) {
        engine::SceneObject* o = eng_.find(name);
        ASSERT_NE(o, nullptr) << name << " is not up";
        ui::Button* b = o->get_component<ui::Button>();
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->click()) << name;
        Frames(1);
    }
    void PressBack() {
        input::set_scripted_key(input::Key::Back, true);
        Frames(1);
        input::set_scripted_key(input::Key::Back, false);
        Frames(1);
    }
    bool Up(const std::string& name) const { return eng_.find(name) != nullptr; }

    engine::VirtualClock clock_;
    engine::Engine eng_{&clock_};
};

} // namespace

TEST_F(PauseSettings, TheFirstBackClosesTheScreenTheSecondResumesWithTheNewTextSize) {
    app::PlatformSystems systems(eng_, nullptr);
    UseGameScenes(eng_);
    app::choose_level_as_the_menus_would(1);
    ASSERT_TRUE(eng_.load_scene_now("GamePlay"));
    Frames(3);
    Click("LevelBriefingPanel");
    Frames(2);
    ui::Text* instruction = eng_.find("InstructionText")->get_component<ui::Text>();
    const float normal = ui::laid_out_size(instruction->layout_cache());
    ASSERT_GT(normal, 0.0f);

    Click("PauseButton");
    ASSERT_TRUE(Up("PausePanel"));
    EXPECT_EQ(engine::time().time_scale(), 0.0f);
    Click("PauseSettings");
    EXPECT_TRUE(settings::SettingsHost::AnyOpen());
    Click("TabInterface");
    Click("TextSizeUp");
    EXPECT_EQ(settings::get(settings::keys::TextSize), 2);

    PressBack();
    EXPECT_FALSE(settings::SettingsHost::AnyOpen());
    EXPECT_TRUE(Up("PausePanel")) << "the first back closes only the settings";
    EXPECT_EQ(engine::time().time_scale(), 0.0f);
    PressBack();
    EXPECT_FALSE(Up("PausePanel"));
    EXPECT_EQ(engine::time().time_scale(), 1.0f);

    const double before = engine::time().time();
    Frames(30);
    EXPECT_NEAR(engine::time().time() - before, 0.5, 0.02) << "the level's clock runs again";
    const float large = ui::laid_out_size(instruction->layout_cache());
    if (instruction->layout_cache().fitted())
        EXPECT_GT(large, normal);
    else
        EXPECT_NEAR(large, normal * 1.2f, 0.01f);
    // A second visit finds the same screen, not a second one.
    Click("PauseButton");
    Click("PauseSettings");
    EXPECT_EQ(eng_.find_components<settings::SettingsHost>().size(), 1u);
}
