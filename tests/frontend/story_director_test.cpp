// The cut-scene director on real time: the shot on screen, who is in it, where the camera
// and the moving actors are, how much of the caption shows and the dip to black.

#include "frontend/CutSceneDirector.h"
#include "platform/engine/engine.h"
#include "platform/engine/transform.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "settings/Settings.h"
#include "story_fixture.h"

namespace {

class StoryDirector : public storytest::StoryTest {
protected:
    static constexpr double kFrame = 0.25;
    engine::SceneObject& camera = world.object("Camera");
    engine::SceneObject& bus = world.object("Bus");
    engine::SceneObject& robot = world.object("Robot");
    ui::Text* caption = world.object("Caption").add_component<ui::Text>();
    ui::Image* fade = world.object("Fade").add_component<ui::Image>();
    CutSceneDirector* director = nullptr;

    StoryDirector() {
        camera.set_tag("MainCamera");
        CutSceneShot street;
        street.start = 0.0f;
        street.cameraPosition = {0, 5, -10};
        street.lookAt = {0, 0, 0};
        street.cameraMoves = true;
        street.cameraEndPosition = {10, 5, -10};
        street.lookAtEnd = {10, 0, 0};
        street.caption = "The bus leaves.";
        street.show = {&bus};
        CutSceneMove drive;
        drive.actor = &bus;
        drive.from = {0, 0, 0};
        drive.to = {20, 0, 0};
        street.moves = {drive};
        CutSceneShot robots;
        robots.start = 4.0f;
        robots.cameraPosition = {0, 2, -6};
        robots.lookAt = {0, 1, 0};
        robots.caption = "Robots.";
        robots.show = {&robot};

        director = world.object("Director").add_component<CutSceneDirector>();
        director->shots = {street, robots};
        director->cast = {&bus, &robot};
        director->caption = caption;
        director->fade = fade;
        director->fadeSeconds = 0.5f;
        director->captionLettersPerSecond = 4.0f;
        director->length = 6.0f;
        world.engine.time().set_time_scale(0.0f); // real time: a frozen game changes nothing
        world.frame(kFrame);
    }
    void run_to(double seconds) {
        while (director->Elapsed() < seconds - 1e-9) world.frame(kFrame);
    }
};

TEST_F(StoryDirector, PlaysTheShotsOnRealTime) {
    EXPECT_EQ(director->CurrentShot(), 0);
    EXPECT_TRUE(bus.active_self());
    EXPECT_FALSE(robot.active_self());
    EXPECT_FLOAT_EQ(fade->color.a, 1.0f); // opens from black

    run_to(1.0);
    EXPECT_EQ(caption->text, "The ");
    EXPECT_FLOAT_EQ(fade->color.a, 0.0f);

    run_to(2.0); // halfway through the first shot
    EXPECT_NEAR(camera.transform().position().x, 5.0f, 1e-4f);
    EXPECT_NEAR(bus.transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(bus.transform().forward().x, 1.0f, 1e-4f); // faces the way it drives
    EXPECT_EQ(caption->text, "The bus ");

    run_to(3.75); // a quarter second before the cut: half dark
    EXPECT_NEAR(fade->color.a, 0.5f, 1e-4f);

    run_to(4.0);
    EXPECT_EQ(director->CurrentShot(), 1);
    EXPECT_FALSE(bus.active_self());
    EXPECT_TRUE(robot.active_self());
    EXPECT_EQ(caption->text, "");
    EXPECT_NEAR(camera.transform().position().z, -6.0f, 1e-4f);

    run_to(10.0); // past the end: the last picture holds, not black
    EXPECT_EQ(director->CurrentShot(), 1);
    EXPECT_EQ(caption->text, "Robots.");
    EXPECT_FLOAT_EQ(fade->color.a, 0.0f);
}

// A following camera rides with the bus: its points are offsets from where the bus is
// this frame, so it never lags behind.
TEST_F(StoryDirector, AFollowingCameraKeepsItsOffsetFromTheActor) {
    director->shots[0].follow = &bus;
    director->shots[0].cameraMoves = false;
    run_to(3.0);
    const engine::Vec3 b = bus.transform().position();
    EXPECT_NEAR(b.x, 15.0f, 1e-4f);
    const engine::Vec3 c = camera.transform().position();
    EXPECT_NEAR(c.x, b.x + 0.0f, 1e-4f);
    EXPECT_NEAR(c.y, b.y + 5.0f, 1e-4f);
    EXPECT_NEAR(c.z, b.z - 10.0f, 1e-4f);
    EXPECT_NEAR(camera.transform().forward().x, 0.0f, 1e-4f); // looks at the bus, not at the origin
}

} // namespace

// With subtitles switched off in the settings the caption stays empty; on again, it shows.
TEST_F(StoryDirector, SubtitlesOffLeaveTheCaptionEmpty) {
    settings::set(settings::keys::Subtitles, 0);
    run_to(2.0);
    EXPECT_EQ(caption->text, "");
    settings::set(settings::keys::Subtitles, 1);
    run_to(2.5);
    EXPECT_EQ(caption->text, "The bus le");
}
