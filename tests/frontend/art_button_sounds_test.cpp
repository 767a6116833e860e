// Button sounds: a click on any button sounds the clip while the component is enabled,
// and nothing once it is disabled or gone.

#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "frontend/ButtonSounds.h"
#include "frontend/FrontEndSounds.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/clip_library.h"
#include "ui/ui_fixture.h"

namespace {

class ArtButtonSounds : public uitest::UiTest {
protected:
    ArtButtonSounds() {
        set_screen(1280, 720);
        audio::register_clip("synth/ui_click", front_end_sounds::ui_click());
    }
    ~ArtButtonSounds() override { audio::clear_clip_library(); }

    // A plain button: the sound must not depend on what its handlers do.
    ui::Button* plain_button(engine::SceneObject& parent, std::string name, engine::Vec2 anchor) {
        return element(parent, std::move(name), anchor, {300, 80}).add_component<ui::Button>();
    }
};

TEST_F(ArtButtonSounds, PlaysOnEveryClickOnlyWhileEnabled) {
    ui::Canvas* cv = canvas();
    ui::Button* play = plain_button(cv->object(), "Play", {0.5f, 0.5f});
    ui::Button* shop = plain_button(cv->object(), "Shop", {0.5f, 0.2f});
    engine::SceneObject& keeper = world.object("ButtonSounds");
    auto* sounds = keeper.add_component<ButtonSounds>();
    world.frame();
    auto* source = keeper.get_component<audio::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->is_playing());

    EXPECT_TRUE(play->click());
    EXPECT_TRUE(shop->click());
    EXPECT_EQ(sounds->plays(), 2);
    EXPECT_TRUE(source->is_playing());

    sounds->set_enabled(false);
    EXPECT_TRUE(play->click());
    EXPECT_EQ(sounds->plays(), 2);

    sounds->set_enabled(true);
    play->interactable = false;
    EXPECT_FALSE(play->click()); // a refused click is silent
    EXPECT_TRUE(shop->click());
    EXPECT_EQ(sounds->plays(), 3);

    world.engine.destroy(keeper);
    world.frame();
    EXPECT_TRUE(shop->click()); // no one left to hear it, and nothing breaks
}

TEST_F(ArtButtonSounds, AClipThatDoesNotExistPlaysNothing) {
    ui::Canvas* cv = canvas();
    ui::Button* play = plain_button(cv->object(), "Play", {0.5f, 0.5f});
    engine::SceneObject& keeper = world.object("ButtonSounds");
    {
        engine::ConstructionBatch batch;
        keeper.add_component<ButtonSounds>()->clip = engine::AssetPath{"synth/no_such_sound"};
    }
    world.frame();
    EXPECT_TRUE(play->click());
    EXPECT_EQ(keeper.get_component<ButtonSounds>()->plays(), 0);
    EXPECT_FALSE(keeper.get_component<audio::AudioSource>()->is_playing());
}

} // namespace
