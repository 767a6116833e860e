// The tutorial's steps: strictly in order, 3 s of game time between a confirmation and the
// next panel, and one completed objective after the last.

#include <vector>

#include "frontend/GameTutorial.h"
#include "platform/engine/engine.h"
#include "story_fixture.h"

namespace {

class StoryTutorial : public storytest::StoryTest {
protected:
    static constexpr double kFrame = 0.25; // exact in binary: the 3-s edge falls on a frame
    std::vector<engine::SceneObject*> panels;
    engine::SceneObject* frame_panel = nullptr;
    GameTutorial* tutorial = nullptr;

    StoryTutorial() {
        frame_panel = &inactive_object("MsgPanel");
        for (const char* name : {"Step1", "Step2", "Step3"}) panels.push_back(&inactive_object(name));
        tutorial = world.object("Tutorial").add_component<GameTutorial>();
        tutorial->MsgPanel = frame_panel;
        for (engine::SceneObject* p : panels) tutorial->Instruction.emplace_back(p);
        GameManager::Instance().Objectives = 3;
        world.frame(kFrame);
    }

    // Which of the frame and the three panels are showing, as "M123" with '-' for hidden.
    std::string showing() const {
        std::string s = frame_panel->active_self() ? "M" : "-";
        for (std::size_t i = 0; i < panels.size(); ++i)
            s += panels[i]->active_self() ? static_cast<char>('1' + i) : '-';
        return s;
    }
};

TEST_F(StoryTutorial, StepsFollowInOrderWithAThreeSecondGap) {
    EXPECT_EQ(showing(), "M1--");
    EXPECT_EQ(tutorial->x, 1);

    tutorial->ShowInstruction(2); // panel 1 is showing: wrong step
    EXPECT_EQ(showing(), "M1--");

    tutorial->ShowInstruction(1);
    EXPECT_EQ(showing(), "----");
    world.frames(11, kFrame); // 2.75 s
    tutorial->ShowInstruction(2); // during the gap: ignored
    EXPECT_EQ(showing(), "----");
    world.frame(kFrame); // 3 s
    EXPECT_EQ(showing(), "M-2-");

    tutorial->ShowInstruction(2);
    world.frames(12, kFrame);
    EXPECT_EQ(showing(), "M--3");
    EXPECT_EQ(GameManager::Instance().Objectives, 3);

    tutorial->ShowInstruction(3);
    EXPECT_EQ(showing(), "----");
    world.frames(11, kFrame);
    EXPECT_EQ(GameManager::Instance().Objectives, 3);
    world.frame(kFrame);
    EXPECT_EQ(GameManager::Instance().Objectives, 2); // the tutorial counts as one objective

    // Finished: nothing more shows or counts.
    for (int step : {3, 4, 1}) tutorial->ShowInstruction(step);
    world.frames(20, kFrame);
    EXPECT_EQ(showing(), "----");
    EXPECT_EQ(GameManager::Instance().Objectives, 2);
}

// A panel may freeze the game to be read; confirming it lets time run, or the gap would
// never end.
TEST_F(StoryTutorial, AConfirmationRestartsGameTime) {
    world.engine.time().set_time_scale(0.0f);
    tutorial->ShowInstruction(1);
    EXPECT_FLOAT_EQ(world.engine.time().time_scale(), 1.0f);
    world.frames(12, kFrame);
    EXPECT_EQ(showing(), "M-2-");
}

} // namespace
