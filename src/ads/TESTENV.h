#pragma once
// The level test scene: a panel of four buttons drops the player at one of four spawn
// points, then hands over the on-screen controls.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

class TESTENV : public engine::Component {
  public:
    // The player's object. Found at start-up (the object tagged "Player") unless the scene
    // names it.
    engine::Ref<engine::SceneObject> playerController;
    std::vector<engine::Ref<engine::SceneObject>> spwanpostion; // at least four
    engine::Ref<engine::SceneObject> PSELECPANEL;
    engine::Ref<engine::SceneObject> fpsUI;

    void on_first_frame() override;

    void level1();
    void level2();
    void level3();
    void level4();

  private:
    void SpawnAt(std::size_t index);
};
