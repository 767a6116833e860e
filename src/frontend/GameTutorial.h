#pragma once
// Walks the player through a row of instruction panels. Each step is confirmed by a call
// with its number; the next panel shows 3 s of game time later, and the last confirmation
// counts as one completed objective of the level.

#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

class GameTutorial : public engine::Component {
public:
    static constexpr float kNextStepSeconds = 3.0f; // scaled: a paused game holds the tutorial

    std::vector<engine::Ref<engine::SceneObject>> Instruction; // step k at index k - 1
    engine::Ref<engine::SceneObject> MsgPanel;                 // frame behind the instruction
    bool nextMsg = false; // a step is showing and waits for its confirmation
    int x = 0;            // the step that may be confirmed next

    void on_first_frame() override;
    // Confirms step `count`; any other step, or a call during the gap, is ignored.
    void ShowInstruction(int count);

private:
    engine::Routine NextInstruction(int count);
    void ShowStep(int index);
};
