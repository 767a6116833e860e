#pragma once
// The level grid: two pages of numbered buttons, a lock on every level above the
// player's progress ("Currentlevel"), a ring on the chosen level and a start button that
// leads on through the loading panel. Choosing a level only writes the game state; the
// scene is left by Start_fun.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace ui {
class Button;
class Text;
}

class LevelSelection : public engine::Component {
public:
    engine::Ref<engine::SceneObject> NextPanel;     // second page of level buttons
    engine::Ref<engine::SceneObject> PreviousPenel; // first page
    engine::Ref<engine::SceneObject> leftbtn;       // shown with the second page
    engine::Ref<engine::SceneObject> Rightbtn;      // shown with the first page
    engine::Ref<engine::SceneObject> backPanel;
    std::vector<engine::Ref<engine::SceneObject>> locks; // one per level button, same order
    std::vector<engine::Ref<engine::SceneObject>> Ring;  // element i marks level i + 1
    bool Locked = true;      // false opens every level whatever the progress
    int PlayableLevels = 6;  // replaced by the number of LevelButtons on the first frame
    engine::Ref<engine::SceneObject> LoadingScreen;
    std::vector<engine::Ref<ui::Button>> LevelButtons; // element i plays level i + 1

    engine::Ref<ui::Text> CoinsText; // optional coin badge, filled on the first frame

    void on_first_frame() override;

    void InitializeGame();
    void LevelsInit();
    void PlayLevel(int level);
    // A tap on a locked level's cover: a notice says which win opens it.
    void LockedLevel(int level);
    void Start_fun();
    void showNextpanel();
    void showPreviousPanel();
    void BackBtn();
    void BackPanelOff();
    void GoingToTheManue();
};
