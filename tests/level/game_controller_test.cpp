// The level controller from the first frame to the result panel: which character plays,
// the objective count, finish points, the countdown, the kill bonus, the unlock rule,
// progress per mode, reward brackets and the exits.

#include <string>
#include <vector>

#include "core/PreferenceKeys.h"
#include "core/SaveLoad.h"
#include "frontend/FakeLoadingScript.h"
#include "level/GamePauseMenu.h"
#include "level_fixture.h"
#include "platform/device/vibration.h"
#include "platform/engine/handler.h"
#include "platform/engine/object.h"
#include "platform/ui/button.h"

namespace {


using leveltest::InterstitialRequests;

// Drives the level controller through a fixture that builds the scene, starts a level and moves a
// virtual clock by frames or seconds. Tests set up level data, start the level or call the
// controller directly, then push events through the GameManager singleton and check scene objects,
// panel texts, preferences and the captured log. Objectives, game status, kill counts, save data
// and preferences live outside the controller, so a test sets the ones it depends on before
// acting. Results appear only after a delay, and destroyed objects go at the end of a frame, so
// time must pass before those checks.
class GameControllerTest : public leveltest::LevelFixture {};

TEST_F(GameControllerTest, TheCharacterChosenInTheMenusPlaysOnlyWhenTheLevelCameFromThem) {
    struct Case {
        int session_status, current_player, level_primary;
        const char* active; // the character standing at the level's spawn point
    };
    // With session status 1 the menu's choice wins and counts from one, so choice 2 is Player1.
    // With status 0 the choice is ignored and the level's own index, counted from zero, is used: 2
    // is Player2.
    for (const Case& c : {Case{1, 2, 0, "Player1"}, Case{0, 2, 2, "Player2"}, Case{1, 1, 2, "Player0"}}) {
        SCOPED_TRACE(c.active);
        // The framework has already run SetUp once and will run TearDown after the last case, so
        // tearing down first keeps the pairs balanced and gives each case a fresh scene.
        TearDown();
        SetUp();
        AddLevel().PrimaryPlayer.PlayerIndex = c.level_primary;
        Start(1, c.session_status, c.current_player);
        for (const char* name : {"Player0", "Player1", "Player2"})
            EXPECT_EQ(Active(name), std::string(name) == c.active) << name;
        EXPECT_EQ(controller_->PlayerMain->name(), c.active);
        EXPECT_EQ(controller_->PlayerMain->transform().position().x, 1.0f);
    }
}

TEST_F(GameControllerTest, AChoiceBeyondTheCharactersSpawnsNobodyNotEvenSecondaries) {
    Level_Data& level = AddLevel();
    level.EnableSecondarySpawns = true;
    level.SecondaryPlayers = {{1, level.PrimaryPlayer.SpawnPoint}};
    // Choice 4 means index 3, one past the last of the three characters. The error names the
    // choice, not the index.
    Start(1, 1, 4);
    EXPECT_EQ(log_.count(engine::LogLevel::Error, "Player->4 has not been assigned in the inspector !"), 1);
    EXPECT_FALSE(controller_->PlayerMain);
    // Still at the origin: without a primary the secondary is not moved to the spawn point at x =
    // 1 either.
    EXPECT_EQ(controller_->Players[1].PlayerObject->transform().position().x, 0.0f);
}

TEST_F(GameControllerTest, ASecondaryRepeatingThePrimaryIsReportedAndTheOthersArePlaced) {
    Level_Data& level = AddLevel();
    level.EnableSecondarySpawns = true;
    engine::SceneObject& there = object("There");
    there.transform().set_position({5, 0, 0});
    // One entry repeats the primary, one is valid and one is out of range. The valid one sits
    // between the two bad ones, and the last is still reported, so a bad entry does not end the
    // loop.
    level.SecondaryPlayers = {{0, ref(there)}, {2, ref(there)}, {7, ref(there)}};
    Start(1, 0);
    EXPECT_EQ(log_.count(engine::LogLevel::Error, "Secondary player at Index->0 already specified as primary !"), 1);
    EXPECT_EQ(log_.count(engine::LogLevel::Error, "Player at Index->7 has not been assigned in the inspector !"), 1);
    EXPECT_EQ(controller_->Players[2].PlayerObject->transform().position().x, 5.0f);
    EXPECT_FALSE(Active("Player2")); // placed, not switched to
    // The primary keeps its own spawn point at x = 1, although the repeated entry asked for x = 5.
    EXPECT_EQ(controller_->Players[0].PlayerObject->transform().position().x, 1.0f);
}

TEST_F(GameControllerTest, OnlyTheChosenLevelStaysAndItsObjectiveCountIsItsNumberPlusTwo) {
    Start(3);
    Frames(1); // destruction lands at the end of the frame
    // Level 3 gives 3 + 2 = 5 objectives.
    EXPECT_EQ(GameManager::Instance().Objectives, 5);
    EXPECT_EQ(controller_->ObjectivesLeft, 5);
    EXPECT_FALSE(controller_->Levels[0].LevelObject);
    // The spawn points of the levels not chosen go away with them, so their references turn empty
    // too.
    EXPECT_FALSE(controller_->Levels[1].PrimaryPlayer.SpawnPoint);
    ASSERT_TRUE(controller_->Levels[2].LevelObject);
    EXPECT_TRUE(controller_->Levels[2].LevelObject->active_self());
}

TEST_F(GameControllerTest, FinishPointsAdvanceWithEachCheckAndTheLastOneOnlyCloses) {
    AddLevel({"Reach A", "Reach B"});
    GameManager::Instance().Objectives = 3;
    Start(1);
    // A reference, so each later check reads the text as it stands then.
    const auto& instruction = controller_->Game_Elements.InstructionText->text;
    EXPECT_TRUE(Active("Finish1_0"));
    EXPECT_FALSE(Active("Finish1_1"));
    EXPECT_EQ(instruction, "Reach A");
    // FinishCount is already 1 here: it counts the points shown so far, not the ones reached.
    EXPECT_EQ(controller_->FinishCount, 1);

    GameManager::Instance().TaskComplete();
    EXPECT_FALSE(Active("Finish1_0"));
    EXPECT_TRUE(Active("Finish1_1"));
    EXPECT_EQ(instruction, "Reach B");
    EXPECT_EQ(controller_->FinishCount, 2);

    // Both points are used up but one of the three objectives is left, so the level is still
    // running. The last point closes, while the text and the count stay as they were.
    GameManager::Instance().TaskComplete();
    EXPECT_FALSE(Active("Finish1_1"));
    EXPECT_EQ(instruction, "Reach B");
    EXPECT_EQ(controller_->FinishCount, 2);
}

TEST_F(GameControllerTest, ASwitchThatKeepsThePreviousCharacterMovesOnlyTheControls) {
    Start(1);
    // The second argument says whether the previous character is switched off. With false both
    // stay active, and only the controls change hands.
    controller_->SwitchPlayer(2, false);
    EXPECT_TRUE(Active("Player0"));
    EXPECT_TRUE(Active("Player2"));
    EXPECT_EQ(controller_->Players[0].PlayerControls->alpha, 0.0f);
    EXPECT_EQ(controller_->Players[2].PlayerControls->alpha, 1.0f);
    EXPECT_TRUE(controller_->Players[2].PlayerControls->interactable);

    controller_->SwitchPlayer(3, true);
    EXPECT_EQ(log_.count(engine::LogLevel::Error, "Player at index-> 3 does not exist !"), 1);
    // The bad index is refused before anything changes, so character 2 stays current.
    EXPECT_EQ(controller_->currentPlayer, 2);
}

TEST_F(GameControllerTest, ATwentySecondCountdownTurnsRedAtFifteenAndLosesAtZero) {
    Level_Data& level = AddLevel({"Survive"});
    level.isTimeBased = true;
    level.Seconds = 20;
    // Requests and vibrations are compared with their counts before the start, so earlier ones do
    // not matter.
    const int interstitials = InterstitialRequests(log_);
    const int vibrations = device::vibration_count();
    Start(1);
    const auto& text = controller_->Game_Elements.Timer_txt;
    EXPECT_TRUE(Active("Timer"));
    // The first tick comes at once, so a 20 second level shows 19 as soon as it starts.
    EXPECT_EQ(text->text, "00:19");
    EXPECT_FALSE(Active("CountDown"));

    Seconds(4.0);
    EXPECT_EQ(text->text, "00:15");
    EXPECT_TRUE(Active("CountDown"));
    EXPECT_EQ(text->color.r, 1.0f);
    EXPECT_EQ(text->color.g, 0.0f);

    // 15 less 14 leaves 1, and the level is not lost yet. The loss comes with the tick that
    // reaches zero.
    Seconds(14.0);
    EXPECT_EQ(text->text, "00:01");
    EXPECT_FALSE(GameManager::Instance().GameStatus.has_value());
    Seconds(1.0);
    EXPECT_EQ(text->text, "00:00");
    EXPECT_EQ(GameManager::Instance().GameStatus, "Loose");
    EXPECT_FALSE(Active("CountDown"));
    EXPECT_EQ(InterstitialRequests(log_), interstitials + 1);
    EXPECT_EQ(device::vibration_count(), vibrations + 1);
    Seconds(3.0);
    EXPECT_EQ(text->text, "00:00"); // the end of the level stopped the clock
}

TEST_F(GameControllerTest, WinningInTheLastSecondsStopsTheWarningAndTheClockAtOnce) {
    Level_Data& level = AddLevel({"Go"});
    level.isTimeBased = true;
    // Ten seconds is already below the warning limit of fifteen, so the warning is up from the
    // start.
    level.Seconds = 10;
    Start(1);
    ASSERT_TRUE(Active("CountDown"));
    // One objective left makes the next TaskComplete the winning one.
    GameManager::Instance().Objectives = 1;
    GameManager::Instance().TaskComplete();
    EXPECT_FALSE(Active("CountDown"));
    // A copy, not a reference: it must keep the old text to show that the clock has stopped.
    const std::string shown = controller_->Game_Elements.Timer_txt->text;
    Seconds(3.0);
    EXPECT_EQ(controller_->Game_Elements.Timer_txt->text, shown);
}

TEST_F(GameControllerTest, EveryResultPaysTheKillBonusAndOnlyAWinOfTheTopLevelUnlocks) {
    struct Case {
        int level, unlocked;
        bool win;
        int unlocked_after;
        const char* panel;
    };
    // Winning level 4 with 4 unlocked opens 5. Replaying level 2 opens nothing, level 100 has
    // nothing after it and gets its own panel, and a loss leaves the unlocked level alone.
    const Case cases[] = {
        {4, 4, true, 5, "LevelComplete"}, {2, 4, true, 4, "LevelComplete"},
        {100, 100, true, 100, "FinalComplete"}, {3, 3, false, 3, "LevelFailed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.panel + std::string(" ") + std::to_string(c.level));
        TearDown();
        SetUp();
        device::preferences().set_int(PreferenceKeys::Coins, 1000);
        device::preferences().set_int(PreferenceKeys::UnlockedLevel, c.unlocked);
        controller_->GameWinDelay = 2.0f;
        controller_->GameLooseDelay = 1.0f;
        // The HUD's pause button, which opens the pause menu, and another button.
        auto* menu = object("PauseMenu").add_component<GamePauseMenu>();
        menu->set_enabled(false);
        engine::Handler open;
        open.target = ref(menu->object());
        open.method = "Open";
        object("PauseButton").add_component<ui::Button>()->on_click.push_back(open);
        // This button has no pause handler and must survive the result, which takes away only the
        // pause button.
        object("AutoFire").add_component<ui::Button>();
        Start(c.level);
        GamePlayManager::Totalkills = 7;
        GamePlayManager::HeadShoots = 3;
        GameManager& game = GameManager::Instance();
        if (c.win) {
            game.Objectives = 1;
            game.TaskComplete();
        } else {
            game.GameLoose(0);
        }
        // Half a second is inside both delays, 2 s for a win and 1 s for a loss. The further 2 s
        // bring the total to 2.5 s, past both.
        Seconds(0.5);
        EXPECT_FALSE(Active(c.panel)); // still in the delay
        EXPECT_TRUE(Active("Instruction"));
        Seconds(2.0);
        ASSERT_TRUE(Active(c.panel));
        EXPECT_FALSE(Active("Instruction")) << "the objective's line does not stand over the result";
        EXPECT_FALSE(Active("PauseButton")) << "nothing is left to pause";
        EXPECT_TRUE(Active("AutoFire"));
        const auto& panel = c.win ? (c.level == 100 ? controller_->Game_Elements.FinalComplete
                                                   : controller_->Game_Elements.LevelComplete)
                                  : controller_->Game_Elements.LevelFailed;
        EXPECT_EQ(PanelText(panel, "Title/Reward"), "800");
        EXPECT_EQ(PanelText(panel, "Title/TotalKills"), "7");
        // The two kinds of panel spell this child's name differently, and the lookup needs the
        // exact spelling.
        EXPECT_EQ(PanelText(panel, c.win ? "Title/HeadShootBg" : "Title/HeadshootBg"), "3");
        // The starting 1000 plus the bonus of 800, paid for a loss as well as for a win.
        EXPECT_EQ(device::preferences().get_int(PreferenceKeys::Coins, 0), 1800);
        EXPECT_EQ(device::preferences().get_int(PreferenceKeys::UnlockedLevel, 0), c.unlocked_after);
    }
}

TEST_F(GameControllerTest, TheBonusNeverWrapsTheCoinBalance) {
    // Only 47 below the largest 32-bit int, so a plain addition of the bonus would overflow. The
    // balance stops at the maximum instead.
    device::preferences().set_int(PreferenceKeys::Coins, 2147483600);
    Start(1);
    GamePlayManager::Totalkills = 5;
    GameManager::Instance().GameLoose(0);
    Seconds(1.0);
    EXPECT_EQ(device::preferences().get_int(PreferenceKeys::Coins, 0), 2147483647);
}

TEST_F(GameControllerTest, ALossShowsItsReasonOnlyWhenTheLevelIsReasonBased) {
    controller_->States = {{{"gfx/skull.png"}, "Killed in action"}, {{}, "Out of time"}};
    for (bool reason_based : {false, true}) {
        SCOPED_TRACE(reason_based);
        controller_->ReasonBased = reason_based;
        controller_->Game_Elements.GameOverText->text.clear();
        controller_->Game_Elements.ReasonObject->set_active(false);
        // Each round goes back to no status and runs a check before the loss, so the second round
        // does not begin with the first one's "Loose" still set.
        GameManager::Instance().GameStatus.reset();
        GameManager::Instance().Objectives = 3;
        controller_->OnLevelCheck(1);
        GameManager::Instance().GameStatus = "Loose";
        // The argument is the index of the reason: 1 picks "Out of time" from States.
        controller_->OnLevelCheck(1);
        EXPECT_EQ(Active("Reason"), reason_based);
        EXPECT_EQ(controller_->Game_Elements.GameOverText->text, reason_based ? "Out of time" : "");
    }
    controller_->SetGameOverReason(5);
    EXPECT_EQ(log_.count(engine::LogLevel::Error, "Game over reason for index 5 does not exist !"), 1);
}

TEST_F(GameControllerTest, AWinAdvancesOnlyTheCurrentModesHighestLevel) {
    SaveData::Instance = std::make_shared<SaveData>();
    SaveData::Instance->Modes = 2;
    // Mode 2 keeps its progress in Level2. The level just won, 3, equals it, so it moves to 4,
    // while Level, which belongs to another mode, stays at 1.
    SaveData::Instance->Level2 = 3;
    controller_->currentLevel = 3;
    controller_->UpdateLevel();
    EXPECT_EQ(SaveData::Instance->Level2, 4);
    EXPECT_EQ(SaveData::Instance->Level, 1);
    SaveData saved = *SaveData::Instance;
    // A fresh object replaces the one in memory, so the 4 checked below can only have come from
    // the file.
    SaveData::Instance = std::make_shared<SaveData>();
    SaveLoad::LoadProgress();
    EXPECT_EQ(SaveData::Instance->Level2, 4) << "written to the save file";

    // With the file gone, winning level 2, below the highest level 4, must not create it again:
    // saving happens only on progress.
    SaveLoad::DeleteProgress();
    controller_->currentLevel = 2;
    controller_->UpdateLevel();
    EXPECT_EQ(SaveData::Instance->Level2, 4);
    EXPECT_FALSE(std::filesystem::exists(SaveLoad::GetSavePath())) << "nothing written";
}

TEST_F(GameControllerTest, RewardBracketsFollowTheRemainingTime) {
    struct Case {
        std::vector<Reward_Data> brackets;
        int expected;
    };
    // 40 of 100 seconds left is 40 percent. The first case matches 0 to 49 only. In the second
    // both brackets match, since the lower bound 40 counts as inside, and the later one wins. The
    // third starts at 50 and matches nothing.
    const Case cases[] = {
        {{{0, 49, {{RewardTypes::Coins, 10}}}, {50, 100, {{RewardTypes::Coins, 20}}}}, 10},
        {{{30, 60, {{RewardTypes::Coins, 30}}}, {40, 70, {{RewardTypes::Coins, 40}}}}, 40},
        {{{50, 100, {{RewardTypes::Coins, 50}}}}, 0}, // none matches: keeps the previous value
    };
    Level_Data& level = AddLevel();
    level.Seconds = 100;
    controller_->currentLevel = 1;
    for (const Case& c : cases) {
        level.RewardLevels = c.brackets;
        // Cleared for each case, since a case without a match keeps whatever was there.
        controller_->reward = 0;
        controller_->LevelTime = 40.0f;
        EXPECT_EQ(controller_->CalculateRewardAmount(0), c.expected);
        EXPECT_EQ(controller_->TimePerct, 40.0f);
    }
}

TEST_F(GameControllerTest, GivingRewardsLogsEveryItemOfTheLevelsBracket) {
    Level_Data& level = AddLevel();
    level.Seconds = 60;
    level.GiveReward = true;
    level.RewardLevels = {{0, 100, {{RewardTypes::Coins, 500}, {RewardTypes::Other, 2}}}};
    controller_->currentLevel = 1;
    // All 60 seconds left is 100 percent, which still falls inside the bracket ending at 100.
    // Items are numbered from zero in the log.
    controller_->LevelTime = 60.0f;
    controller_->GiveRewards();
    EXPECT_EQ(log_.count(engine::LogLevel::Info, "Reward # 0-> 500 Coins"), 1);
    EXPECT_EQ(log_.count(engine::LogLevel::Info, "Reward # 1-> 2 Other"), 1);

    controller_->currentLevel = 2; // a level without its bracket: reported, the win goes on
    controller_->GiveRewards();
    EXPECT_EQ(log_.count(engine::LogLevel::Error, "No rewards have been defined in the inspector !"), 1);
}

TEST_F(GameControllerTest, ExitsNameTheirSceneAndAskForAnInterstitial) {
    controller_->PreviousScene = Scenes::MainMenu;
    controller_->NextScene = Scenes::GamePlay;
    Start(4);
    const int before = InterstitialRequests(log_);

    controller_->NextLevel();
    EXPECT_EQ(GameManager::Instance().CurrentLevel, 5);
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad, "LevelSelection");
    EXPECT_TRUE(Active("LoadingScreen"));
    EXPECT_EQ(InterstitialRequests(log_), before + 1);

    controller_->Game_Elements.LoadingScreen->set_active(false);
    controller_->PauseGame();
    EXPECT_EQ(engine::time().time_scale(), 0.0f);
    controller_->MainMenu();
    // Leaving from a pause must set the time scale back to 1, or time would still stand at 0
    // afterwards.
    EXPECT_EQ(engine::time().time_scale(), 1.0f);
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad, "MainMenu");
    // Two more than after NextLevel: pausing and going to the main menu together add two requests.
    EXPECT_EQ(InterstitialRequests(log_), before + 3);

    controller_->RetryLevel();
    EXPECT_TRUE(GameManager::isretry);
    EXPECT_EQ(FakeLoadingScript::sceneNameToLoad, "GamePlay");

    // Puts the controller on its last playable level, where NextLevel must not raise the current
    // level.
    controller_->currentLevel = controller_->PlayableLevels;
    const int level = GameManager::Instance().CurrentLevel;
    controller_->NextLevel();
    EXPECT_EQ(GameManager::Instance().CurrentLevel, level); // the last level has no next one
}

TEST_F(GameControllerTest, ALevelMissingFromTheSceneIsReportedOnceAndNothingBreaks) {
    AddLevel();
    // Sets the level number directly to one the scene does not have, then lets the controller run
    // its first frames.
    GameManager::Instance().CurrentLevel = 7;
    Frames(2);
    GameManager::Instance().TaskComplete();
    EXPECT_EQ(log_.count(engine::LogLevel::Error, "Level 7 has not been defined in the inspector !"), 1);
    // The count is still set for the missing level, 7 + 2 = 9, and the completed task takes one
    // off.
    EXPECT_EQ(GameManager::Instance().Objectives, 8);
}

} // namespace
