/*
 * Runs the tutorial as a chain: ShowStep opens a panel, ShowInstruction closes it on confirmation,
 * and the NextInstruction routine waits before opening the next or reporting the task complete.
 */
#include "frontend/GameTutorial.h"

#include "core/GameManager.h"
#include "frontend/SetActive.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"

void GameTutorial::on_first_frame() {
    ShowStep(0);
    x = x + 1;
}

void GameTutorial::ShowInstruction(int count) {
    // Clearing nextMsg below makes a second tap on the same step fall out here, so only one
    // routine runs per step.
    if (!nextMsg || count != x) return;
    x = count + 1;
    // A panel may have paused the game to be read; the gap and the level must run again.
    engine::time().set_time_scale(1.0f);
    SetActive(MsgPanel, false);
    if (count >= 1 && count <= static_cast<int>(Instruction.size())) SetActive(Instruction[count - 1], false);
    nextMsg = false;
    start_routine(NextInstruction(count));
}

engine::Routine GameTutorial::NextInstruction(int count) {
    co_await engine::wait_seconds(kNextStepSeconds);
    // Steps count from 1 and the list from 0, so confirming step 1 of 3 shows Instruction[1], and
    // confirming step 3 ends the tutorial.
    if (count == static_cast<int>(Instruction.size()))
        GameManager::Instance().TaskComplete();
    else
        ShowStep(count);
}

void GameTutorial::ShowStep(int index) {
    SetActive(MsgPanel, true);
    if (index >= 0 && index < static_cast<int>(Instruction.size())) SetActive(Instruction[index], true);
    nextMsg = true;
}

IRONCONVOY_COMPONENT(GameTutorial) {
    type.field("Instruction", &GameTutorial::Instruction)
        .field("MsgPanel", &GameTutorial::MsgPanel)
        .field("nextMsg", &GameTutorial::nextMsg)
        .field("x", &GameTutorial::x)
        .method("ShowInstruction", &GameTutorial::ShowInstruction);
}
