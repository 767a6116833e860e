/*
 * Tests the game-wide state object behind GameManager::Instance(): its starting values, how
 * finished objectives and a loss change it, and which calls it passes on to the level controller.
 * Each test starts on an empty scene with a data directory of its own; a test that wants a
 * controller adds a RecordingController, which notes what reaches it. Side effects are read from
 * the ad SDK's trace, the vibration counter and the captured log. The manager, the ads and the
 * preferences belong to the process, so the fixture resets them on both sides of every test.
 */
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "ads/AdManager.h"
#include "core/GameManager.h"
#include "level/GameController.h"
#include "platform/adsdk/simulation.h"
#include "platform/device/application.h"
#include "platform/device/data_directory.h"
#include "platform/device/preferences.h"
#include "platform/device/vibration.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "support/temp_dir.h"

namespace {

constexpr const char* kRepeatWarning = "Game loose being called multiple times !";

// Before the ads are up, every interstitial request starts the advertising SDK again.
int InterstitialRequests() {
    // The trace grows until adsdk::reset(), so callers take a reading first and compare the
    // difference.
    int n = 0;
    for (const adsdk::TraceRecord& r : adsdk::trace())
        if (r.type == "call" && r.name == "initialize") ++n;
    return n;
}

// Replaces the two hooks with recorders, so a level check or player switch has no effect beyond
// its entry here. Pausing is not overridden; tests read it from the inherited TimerPaused.
class RecordingController : public GameController {
public:
    std::vector<int> checks;
    std::vector<std::pair<int, bool>> switches;
    void OnLevelCheck(int reasonIndex) override { checks.push_back(reasonIndex); }
    void SwitchPlayer(int index, bool active) override { switches.emplace_back(index, active); }
};

class GameManagerTest : public ::testing::Test {
protected:
    // The directory is set before the preferences are reset, because the next preferences() call
    // opens the store wherever the directory then points. The privacy answer therefore lands in
    // this test's own folder.
    void SetUp() override {
        device::set_headless(true);
        device::set_data_directory(dir_.path());
        device::reset_preferences();
        device::preferences().set_int("GDPR", 1); // a returning player who answered the privacy question
        adsdk::reset();
        Quorvane::AdManager::ResetForTests();
        GameManager::ResetForTests();
        engine_.reset_to_empty_scene("GamePlay");
    }
    // Runs while dir_ still exists, so the preference store is let go before its folder is
    // removed.
    void TearDown() override {
        GameManager::ResetForTests();
        adsdk::reset();
        Quorvane::AdManager::ResetForTests();
        device::reset_preferences();
        device::set_data_directory({});
    }

    // The tag alone is not enough for the manager to find a controller; the object needs the
    // component too. The scene owns both, so the reference is good only while the scene stands.
    RecordingController& AddController() {
        auto& holder = engine_.active_scene().create_object("ctl");
        holder.set_tag("GameController");
        return *holder.add_component<RecordingController>();
    }

    // Declaration order matters: engine_ takes the address of clock_, so the clock must be built
    // before it and destroyed after it.
    testsupport::TempDir dir_;
    engine::VirtualClock clock_;
    engine::Engine engine_{&clock_};
    engine::LogCapture log_;
};

} // namespace

TEST_F(GameManagerTest, AFreshInstanceHoldsTheInitialValues) {
    GameManager& game = GameManager::Instance();
    EXPECT_EQ(game.totalAISpawned, 0);
    EXPECT_FALSE(game.Initialized);
    EXPECT_EQ(game.CurrentLevel, 1);
    EXPECT_EQ(game.CurrentPlayer, 1);
    EXPECT_FALSE(game.GameStatus.has_value());
    EXPECT_EQ(game.Objectives, 0);
    EXPECT_EQ(game.SessionStatus, 0);
    EXPECT_EQ(GameManager::RandomintForRetry, 0);
    EXPECT_FALSE(GameManager::isretry);
    EXPECT_EQ(&GameManager::Instance(), &game);
}

TEST_F(GameManagerTest, TaskCompleteStopsAtZeroAndAlwaysChecksTheLevel) {
    RecordingController& controller = AddController();
    GameManager& game = GameManager::Instance();
    game.Objectives = 2;

    // One call more than there are objectives: the count goes 2, 1, 0 and then stays at 0, yet the
    // third call still asks for a level check, with reason 0 like the others.
    for (int i = 0; i < 3; ++i) game.TaskComplete();

    EXPECT_EQ(game.Objectives, 0);
    EXPECT_EQ(controller.checks, (std::vector<int>{0, 0, 0}));
}

TEST_F(GameManagerTest, OnlyTheFirstGameLooseCounts) {
    RecordingController& controller = AddController();
    GameManager& game = GameManager::Instance();
    const int interstitials = InterstitialRequests();
    const int vibrations = device::vibration_count();

    // The two reasons differ so that the records show which call got through: checks holds 3
    // alone, and the second call leaves nothing but the warning.
    game.GameLoose(3);
    game.GameLoose(0);

    EXPECT_EQ(game.GameStatus, "Loose");
    EXPECT_EQ(controller.checks, (std::vector<int>{3}));
    EXPECT_EQ(InterstitialRequests(), interstitials + 1);
    EXPECT_EQ(device::vibration_count(), vibrations + 1);
    EXPECT_EQ(device::last_vibration_ms(), 100);
    EXPECT_EQ(log_.count(engine::LogLevel::Info, "dead"), 1);
    EXPECT_EQ(log_.count(engine::LogLevel::Warning, kRepeatWarning), 1);
}

TEST_F(GameManagerTest, ControllerEntryPointsAreForwarded) {
    RecordingController& controller = AddController();
    GameManager& game = GameManager::Instance();

    game.SwitchPlayer(2, true);
    game.PauseTimer();
    EXPECT_TRUE(controller.TimerPaused);
    game.ResumeTimer();
    EXPECT_FALSE(controller.TimerPaused);
    EXPECT_EQ(controller.switches, (std::vector<std::pair<int, bool>>{{2, true}}));
}

TEST_F(GameManagerTest, WithoutAControllerTheGameStateStillMoves) {
    // A tagged object without a level controller counts as none.
    engine_.active_scene().create_object("decoy").set_tag("GameController");
    GameManager& game = GameManager::Instance();
    game.Objectives = 1;
    // Both counts are taken before the loss, which must add exactly one to each even with no
    // controller to tell.
    const int interstitials = InterstitialRequests();
    const int vibrations = device::vibration_count();

    game.TaskComplete();
    game.SwitchPlayer(1, false);
    game.PauseTimer();
    game.ResumeTimer();
    game.GameLoose(0);

    EXPECT_EQ(game.Objectives, 0);
    EXPECT_EQ(game.GameStatus, "Loose");
    EXPECT_EQ(InterstitialRequests(), interstitials + 1);
    EXPECT_EQ(device::vibration_count(), vibrations + 1);
    EXPECT_EQ(log_.count_containing("GameController"), 0); // skipped silently
}

TEST_F(GameManagerTest, TheResetHookGivesAFreshProcessState) {
    GameManager& first = GameManager::Instance();
    first.Initialized = true;
    first.GameLoose(0);
    GameManager::isretry = true;
    GameManager::RandomintForRetry = 4;

    GameManager::ResetForTests();

    // The instance is fetched anew, so nothing here relies on `first` outliving the reset. The two
    // static members are checked as well, since replacing the object alone would leave them set.
    EXPECT_FALSE(GameManager::Instance().Initialized);
    EXPECT_FALSE(GameManager::Instance().GameStatus.has_value());
    EXPECT_FALSE(GameManager::isretry);
    EXPECT_EQ(GameManager::RandomintForRetry, 0);
}
