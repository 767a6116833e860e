// The music keeper and the sound button: one keeper per process, and the mute choice
// applied through the listener volume and the button's icon.

#include <gtest/gtest.h>

#include "core/PreferenceKeys.h"
#include "frontend/Music.h"
#include "frontend/menus_fixture.h"
#include "frontend/soudddss.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace {

using menustest::MenusTest;

// Builds the two sides of the mute choice: the keeper, without which a press does nothing, and the
// button object with its icon. icon_ follows the button added last, so a test with two buttons
// sees the second one's picture.
class MenusSound : public MenusTest {
protected:
    Music& AddKeeper() { return *Object("MusicKeeper").add_component<Music>(); }
    soudddss& AddSoundButton() {
        engine::SceneObject& o = Object("SoundButton");
        icon_ = o.add_component<ui::Image>();
        icon_->sprite = "gfx/sound_on.png";
        auto* button = o.add_component<ui::Button>();
        auto* sound = o.add_component<soudddss>();
        sound->musictoggleButton = button;
        sound->musicOnSprite = "gfx/sound_on.png";
        sound->musicOffSprite = "gfx/sound_off.png";
        return *sound;
    }
    ui::Image* icon_ = nullptr;
};

TEST_F(MenusSound, LoadingTheKeepersSceneAgainKeepsTheFirstKeeper) {
    EnterScene("SplashScreen");
    Music& first = AddKeeper();
    EXPECT_EQ(Music::Instance.get(), &first);
    // The keeper has moved to the persistent scene, which is why entering another scene doesn't
    // destroy it.
    EXPECT_EQ(&first.object().scene(), &world_.engine.persistent_scene());
    for (int visit = 0; visit < 2; ++visit) {
        EnterScene("SplashScreen");
        // The Ref turns false once its object is destroyed, so the newcomer can be tested after
        // the frame that removes it, where a plain pointer would dangle.
        engine::Ref<engine::SceneObject> newcomer(&Object("MusicKeeper"));
        newcomer->add_component<Music>();
        Frame();
        EXPECT_FALSE(newcomer);
    }
    EXPECT_EQ(Music::Instance.get(), &first);
    EXPECT_EQ(world_.engine.find_components<Music>(true).size(), 1u);
}

TEST_F(MenusSound, TheButtonAppliesTheStoredChoiceAndOnePressFlipsIt) {
    struct Case {
        const char* name;
        int stored;
        float volume_at_start;
        const char* icon_at_start;
        int stored_after_press;
        float volume_after_press;
        const char* icon_after_press;
    };
    // The row with 7 shows that the press doesn't count upwards: 7 starts muted at volume 0, and
    // one press stores 0 and restores volume 1.
    const Case cases[] = {
        {"sound on", 0, 1.0f, "gfx/sound_on.png", 1, 0.0f, "gfx/sound_off.png"},
        {"muted", 1, 0.0f, "gfx/sound_off.png", 0, 1.0f, "gfx/sound_on.png"},
        {"any other value counts as muted", 7, 0.0f, "gfx/sound_off.png", 0, 1.0f, "gfx/sound_on.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new process state. The calls pair up with the framework's own SetUp
        // before the loop and TearDown after it.
        TearDown();
        SetUp();
        EnterScene("MainMenu");
        PreferenceKeys::SetInt(PreferenceKeys::Muted, c.stored);
        // 0.5 is neither of the expected volumes, so the value found after the frame must have
        // been applied by the button.
        audio::set_listener_volume(0.5f);
        AddKeeper();
        soudddss& button = AddSoundButton();
        Frame();
        EXPECT_FLOAT_EQ(audio::listener_volume(), c.volume_at_start);
        EXPECT_EQ(icon_->sprite, c.icon_at_start);
        button.PasueMusic();
        EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::Muted), c.stored_after_press);
        EXPECT_FLOAT_EQ(audio::listener_volume(), c.volume_after_press);
        EXPECT_EQ(icon_->sprite, c.icon_after_press);
    }
}

// The listener volume belongs to the process: the next scene's button finds it as it was.
TEST_F(MenusSound, TheChoiceHoldsInTheNextScene) {
    EnterScene("MainMenu");
    AddKeeper();
    AddSoundButton().PasueMusic();
    ASSERT_FALSE(AddSoundButton().music); // pressed before its first frame: no keeper yet
    Frame();
    engine::find_component<soudddss>()->PasueMusic();
    // A stored 1 also shows that the early press stored nothing; two working presses would have
    // flipped the choice back to 0.
    ASSERT_EQ(PreferenceKeys::GetInt(PreferenceKeys::Muted), 1);
    EnterScene("modeSelection");
    // Checked before this scene has a button, so the silence is carried over and not applied
    // afresh.
    EXPECT_FLOAT_EQ(audio::listener_volume(), 0.0f);
    AddSoundButton();
    Frame();
    EXPECT_FLOAT_EQ(audio::listener_volume(), 0.0f);
    EXPECT_EQ(icon_->sprite, "gfx/sound_off.png");
}

TEST_F(MenusSound, WithoutAKeeperThePressChangesNothing) {
    EnterScene("MainMenu");
    soudddss& button = AddSoundButton();
    Frame();
    ASSERT_EQ(icon_->sprite, "gfx/sound_on.png");
    // A name that is neither icon, so a press that set either picture would be noticed.
    icon_->sprite = "untouched";
    button.PasueMusic();
    EXPECT_FALSE(PreferenceKeys::HasKey(PreferenceKeys::Muted));
    EXPECT_EQ(icon_->sprite, "untouched");
    EXPECT_FLOAT_EQ(audio::listener_volume(), 1.0f);
}

} // namespace
