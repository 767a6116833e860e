#pragma once
// The menus' headless fixture plus what the selection screens and the shop need: their
// statics put back as in a new process, a rewarded video to watch, and small builders
// for UI pieces.

#include <filesystem>
#include <string>

#include "frontend/menus_fixture.h"
#include "platform/engine/scene_object.h"

namespace ui {
class Button;
class Image;
class Text;
}

namespace selecttest {

class SelectTest : public menustest::MenusTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // An ad manager with one rewarded video unit, run until the video is loaded.
    void StartRewardedAds();
    // Plays the showing video to its reward and closes it.
    void WatchToTheEnd();

    // For one case of a table: a new process in an empty scene named `scene`, with its own
    // data directory (preferences and save file) under the test's.
    void FreshCase(const std::string& scene);

    engine::SceneObject& Inactive(const std::string& name);
    ui::Text* TextOn(engine::SceneObject& object);
    ui::Button* ButtonOn(engine::SceneObject& object);
    ui::Image* ImageOn(engine::SceneObject& object);

private:
    int cases_ = 0;
};

} // namespace selecttest
