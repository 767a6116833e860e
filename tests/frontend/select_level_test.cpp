// Mode and level selection: locks, rings, pages, the numbered list and the real scene
// file's wiring, on a headless engine.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "core/PreferenceKeys.h"
#include "frontend/ButtonListControl.h"
#include "frontend/LevelSelection.h"
#include "frontend/ListButton.h"
#include "frontend/ModeSelection.h"
#include "frontend/select_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_file.h"
#include "platform/engine/transform.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace {

// MakeLevels builds a controller and records its buttons, locks and rings in three parallel
// vectors, where level n is at index n - 1. The checks read those vectors and not the controller's
// lists, and FreshLevelsCase has to empty them between the rows of a table.
class SelectLevelTest : public selecttest::SelectTest {
protected:
    // A controller over `count` level buttons, each with a lock and a ring.
    LevelSelection& MakeLevels(int count, bool locked) {
        // Open until the function returns, so the controller has its complete lists before its
        // start-up code runs.
        engine::ConstructionBatch batch(world_.engine);
        auto& holder = Object("LevelController");
        auto* selection = holder.add_component<LevelSelection>();
        selection->Locked = locked;
        selection->LoadingScreen = &Object("LoadingScreen");
        for (int i = 1; i <= count; ++i) {
            buttons_.push_back(ButtonOn(Object("Level" + std::to_string(i))));
            selection->LevelButtons.emplace_back(buttons_.back());
            locks_.push_back(&Object("Lock" + std::to_string(i)));
            selection->locks.emplace_back(locks_.back());
            // Rings start hidden and locks start shown, so a lock that is gone after the first
            // frame was opened by the controller.
            rings_.push_back(&Inactive("Ring" + std::to_string(i)));
            selection->Ring.emplace_back(rings_.back());
        }
        return *selection;
    }
    // Counts the buttons that can be pressed and checks on the way that each one's lock shows
    // exactly when its button is off, so a row can't pass with the two out of step.
    int OpenCount() const {
        int open = 0;
        for (std::size_t i = 0; i < buttons_.size(); ++i) {
            EXPECT_EQ(buttons_[i]->interactable, !locks_[i]->active_self()) << "level " << i + 1;
            open += buttons_[i]->interactable ? 1 : 0;
        }
        return open;
    }
    std::vector<bool> Rings() const {
        std::vector<bool> out;
        for (auto* r : rings_) out.push_back(r->active_self());
        return out;
    }

    // Each case of a table starts as a new process in an empty scene.
    void FreshLevelsCase() {
        SelectTest::FreshCase("LevelSelection");
        // The old scene took these objects with it; left in place, the pointers would dangle and
        // the next MakeLevels would append after them.
        buttons_.clear();
        locks_.clear();
        rings_.clear();
    }

    std::vector<ui::Button*> buttons_;
    std::vector<engine::SceneObject*> locks_;
    std::vector<engine::SceneObject*> rings_;
};

TEST_F(SelectLevelTest, LocksFollowTheUnlockedLevel) {
    struct Case {
        const char* label;
        bool locked;
        int unlocked; // 0: the key is missing
        int expected_open;
    };
    // The number of open levels is the stored value held between 1 and the number of buttons: -7
    // gives 1, 4 gives 4 and 40 gives 6. With Locked off the stored value plays no part, so 2
    // still opens six.
    const Case cases[] = {
        {"fresh install", true, 0, 1},
        {"a stored -7 still opens level 1", true, -7, 1},
        {"four levels won through", true, 4, 4},
        {"more than the buttons", true, 40, 6},
        {"locks off", false, 2, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FreshLevelsCase();
        if (c.unlocked != 0) PreferenceKeys::SetInt(PreferenceKeys::UnlockedLevel, c.unlocked);
        LevelSelection& selection = MakeLevels(6, c.locked);
        Frame();
        EXPECT_EQ(selection.PlayableLevels, 6);
        EXPECT_EQ(OpenCount(), c.expected_open);
        // A missing or negative value is written back as 1, but a value above the number of
        // buttons is kept: 40 opens six levels and stays 40 in the store.
        EXPECT_EQ(PreferenceKeys::GetInt(PreferenceKeys::UnlockedLevel), c.unlocked > 0 ? c.unlocked : 1);
        EXPECT_TRUE(GameManager::Instance().Initialized);
    }
}

TEST_F(SelectLevelTest, ChoosingALevelRingsOnlyThatLevel) {
    LevelSelection& selection = MakeLevels(6, true);
    Frame();
    EXPECT_EQ(Rings(), std::vector<bool>(6, false));

    selection.PlayLevel(3);
    EXPECT_EQ(Rings(), (std::vector<bool>{false, false, true, false, false, false}));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 3);
    EXPECT_EQ(GameManager::Instance().SessionStatus, 1);

    // Level 9 has no button among the six, so the ring of level 3 goes out and no other lights,
    // yet the level is still taken as the current one.
    selection.PlayLevel(9);
    EXPECT_EQ(Rings(), std::vector<bool>(6, false));
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 9);
}

TEST_F(SelectLevelTest, AListButtonPlaysItsOwnNumberWhateverItIsPassed) {
    MakeLevels(6, true);
    auto& copy = Object("Copy");
    auto* list_button = copy.add_component<ListButton>();
    list_button->Number = 5;
    Frame();
    // The capture begins after the frame, so start-up messages can't add to the count.
    engine::LogCapture log;
    // Passing 2 to a button numbered 5 tells the two sources apart: level 5 is played and the ring
    // at index 4 lights.
    list_button->OnClick(2);
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
    EXPECT_TRUE(rings_[4]->active_self());
    EXPECT_EQ(log.count("levelno5"), 1);
}

TEST_F(SelectLevelTest, StartLogsTheLevelAndOpensTheLoadingPanelWhichTheFirstFrameHid) {
    LevelSelection& selection = MakeLevels(6, true);
    Frame();
    // MakeLevels creates the loading screen active, so this shows that the frame hid it and that
    // Start_fun is what brings it back.
    EXPECT_FALSE(selection.LoadingScreen->active_self());
    selection.PlayLevel(7);
    engine::LogCapture log;
    selection.Start_fun();
    EXPECT_EQ(log.count("Current Level is:7"), 1);
    EXPECT_TRUE(selection.LoadingScreen->active_self());
}

TEST_F(SelectLevelTest, PagesAndArrowsSwapTogether) {
    LevelSelection& selection = MakeLevels(1, true);
    selection.PreviousPenel = &Object("Page1");
    selection.NextPanel = &Inactive("Page2");
    selection.leftbtn = &Inactive("PageLeft");
    selection.Rightbtn = &Object("PageRight");
    // Reads the first page, second page, left arrow and right arrow, in that order. On the first
    // page the right arrow shows, on the second the left.
    auto shown = [&] {
        return std::vector<bool>{selection.PreviousPenel->active_self(), selection.NextPanel->active_self(),
                                 selection.leftbtn->active_self(), selection.Rightbtn->active_self()};
    };
    // The handlers switch the objects at once, so this test runs no frames.
    selection.showNextpanel();
    EXPECT_EQ(shown(), (std::vector<bool>{false, true, true, false}));
    selection.showPreviousPanel();
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, true}));
}

TEST_F(SelectLevelTest, TheConfirmedBackReturnsToModeSelection) {
    LevelSelection& selection = MakeLevels(1, true);
    selection.backPanel = &Inactive("BackPanel");
    Frame();
    // Opening and closing the question leaves the scene alone; it is GoingToTheManue that asks for
    // the load, and the frame after it makes the switch.
    selection.BackBtn();
    EXPECT_TRUE(selection.backPanel->active_self());
    selection.BackPanelOff();
    EXPECT_FALSE(selection.backPanel->active_self());
    selection.GoingToTheManue();
    Frame();
    EXPECT_EQ(world_.engine.active_scene().name(), "modeSelection");
}

TEST_F(SelectLevelTest, TheListBuilderMakesAHundredNumberedCopiesAfterTheTemplate) {
    auto& container = Object("List");
    auto& templ = Inactive("ButtonTemplate");
    templ.transform().set_parent(&container.transform(), false);
    {
        engine::ConstructionBatch batch(world_.engine);
        auto* t = templ.add_component<ListButton>();
        // The template's own number doesn't shift the copies: they are numbered from 1 as well.
        t->Number = 1;
        auto& label = Object("TemplateLabel");
        label.transform().set_parent(&templ.transform(), false);
        t->butonNO = TextOn(label);
        container.add_component<ButtonListControl>()->buttonTemp = &templ;
    }
    Frame();
    // The count starts at 0, put back by the fixture, and ends at 101, one past the last level
    // number.
    EXPECT_EQ(ButtonListControl::totallevels, 101);
    const auto& children = container.transform().children();
    // A hundred copies plus the template, which keeps index 0. That is why the copy for a level is
    // found at the index equal to its number.
    ASSERT_EQ(children.size(), 101u);
    EXPECT_EQ(children[0], &templ.transform());
    for (int level = 1; level <= 100; ++level) {
        engine::SceneObject& copy = children[static_cast<std::size_t>(level)]->object();
        auto* button = copy.get_component<ListButton>();
        ASSERT_NE(button, nullptr);
        // The template is inactive, so the builder has to switch each copy on.
        EXPECT_TRUE(copy.active_self());
        EXPECT_EQ(button->Number, level);
        ASSERT_TRUE(button->butonNO);
        EXPECT_EQ(button->butonNO->text, std::to_string(level));
        // A copy must refer to its own label. If it still pointed at the template's, the hundred
        // numbers would overwrite each other in one text.
        EXPECT_NE(&button->butonNO->object(), &templ.transform().children()[0]->object());
    }
}

TEST_F(SelectLevelTest, ModeButtonsAllLeadOnThroughTheOneLoadingPanel) {
    for (int mode : {1, 3, 42}) {
        SCOPED_TRACE(mode);
        FreshLevelsCase();
        // Declared outside the inner scope because the batch has to close, and the component
        // start, before the frame and the checks use it.
        ModeSelection* modes = nullptr;
        {
            engine::ConstructionBatch batch(world_.engine);
            modes = Object("ModeController").add_component<ModeSelection>();
            modes->SelectImage = &Inactive("SelectImage");
            modes->LoadingObject = &Inactive("LoadingObject");
            modes->NexT_button = &Object("Next");
            modes->BackPanel = &Inactive("BackPanel");
        }
        Frame();
        // The button was created active, so the controller's first frame has hidden it.
        EXPECT_FALSE(modes->NexT_button->active_self());
        // The mode number makes no difference to what is shown: 1, 3 and 42 each bring up the
        // image and the loading object.
        modes->SelectMod(mode);
        EXPECT_TRUE(modes->SelectImage->active_self());
        EXPECT_TRUE(modes->LoadingObject->active_self());
    }
}

TEST_F(SelectLevelTest, TheGunShopButtonLoadsGunSelectionAtOnce) {
    // No field is set here: going to the gun shop needs none of the panels.
    auto* modes = Object("ModeController").add_component<ModeSelection>();
    Frame();
    modes->PlayerSectionOn();
    Frame();
    EXPECT_EQ(world_.engine.active_scene().name(), "PlayerSelection");
}

// The checked-in scene: a hundred buttons in level order, each playing its own level.
TEST_F(SelectLevelTest, TheSceneFileListsAHundredLevelsInOrder) {
    // Stored before the scene's first frame, when the controller reads it to set the locks.
    PreferenceKeys::SetInt(PreferenceKeys::UnlockedLevel, 4);
    engine::load_scene_file(world_.engine.active_scene(),
                            std::string(IRONCONVOY_TEST_ASSET_DIR) + "/scenes/LevelSelection.json");
    Frame();
    auto* selection = world_.engine.find_component<LevelSelection>();
    ASSERT_NE(selection, nullptr);
    ASSERT_EQ(selection->LevelButtons.size(), 100u);
    ASSERT_EQ(selection->locks.size(), 100u);
    ASSERT_EQ(selection->Ring.size(), 100u);
    EXPECT_TRUE(selection->Locked);
    for (int level = 1; level <= 100; ++level) {
        SCOPED_TRACE(level);
        const auto i = static_cast<std::size_t>(level - 1);
        ASSERT_TRUE(selection->LevelButtons[i]);
        // From the controller's list to the button's object and its ListButton: the name, number
        // and label must each give the level that the list position stands for.
        engine::SceneObject& button = selection->LevelButtons[i]->object();
        EXPECT_EQ(button.name(), "Level" + std::to_string(level));
        auto* list_button = button.get_component<ListButton>();
        ASSERT_NE(list_button, nullptr);
        EXPECT_EQ(list_button->Number, level);
        ASSERT_TRUE(list_button->butonNO);
        EXPECT_EQ(list_button->butonNO->text, std::to_string(level));
        // With 4 stored, levels 1 to 4 are open and 5 to 100 are locked, which tests the boundary
        // on both sides.
        EXPECT_EQ(selection->LevelButtons[i]->interactable, level <= 4);
        EXPECT_EQ(selection->locks[i]->active_self(), level > 4);
        // The three lists are matched by index alone, so a lock or ring out of order in the file
        // would mark the wrong level; comparing names catches that.
        EXPECT_EQ(selection->locks[i]->name(), "Lock" + std::to_string(level));
        EXPECT_EQ(selection->Ring[i]->name(), "Ring" + std::to_string(level));
    }
}

} // namespace
