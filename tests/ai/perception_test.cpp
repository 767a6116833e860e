// Perception on the virtual clock: one pass of CanSeeTarget on a soldier whose routines do
// not run (marked as spawned, so it waits for a spawner that never comes), with the
// player placed around it.

#include "ai/yard_fixture.h"

namespace {

using engine::Vec3;

// Tests sight and hearing one pass at a time. SetUp prepares an idle soldier that already has the
// player as its target, and each test then changes one condition, such as a wall, distance, noise
// or lean, and calls CanSeeTarget directly or through sees. State stays on the soldier between
// passes, so tests reset what an earlier pass may have left. A pass that hears the player ends
// before looking, so sees gives a fresh answer only when there is nothing to hear.
class Perception : public ::testing::Test {
protected:
    yardtest::Yard yard;
    AI* ai = nullptr;

    void SetUp() override {
        ai = &yard.soldier({0, 0, 0}, 2, [](AI& a) { a.spawned = true; });
        yard.step(3); // bake, first frames: the inventory holds its rifle
        // Moves spawning into the past, because perception does nothing during the first second.
        ai->spawnTime = yard.now() - 5.0f;
        // Set by hand, since the routines that would pick a target are not running.
        ai->target = yard.player;
        ai->targetEyeHeight = 0.45f;
    }
    bool sees(Vec3 player_at) {
        yard.place_player(player_at);
        ai->CanSeeTarget();
        return ai->targetVisible;
    }
};

TEST_F(Perception, AWallBlocksTheViewAndARayThatHitsNothingIsClear) {
    EXPECT_TRUE(sees({0, 0, 10}));
    yard.wall({0, 1.5f, 5}, {4, 3, 0.5f});
    yard.step();
    EXPECT_FALSE(sees({0, 0, 10}));
    EXPECT_TRUE(ai->sightBlocked);
    // The wall covers x from -2 to 2 at z = 5. The line to this spot crosses z = 5 at x = 3, one
    // metre past the end.
    EXPECT_TRUE(sees({6, 0, 10})); // round the wall's end
}

TEST_F(Perception, NothingIsSeenOrHeardInTheFirstSecondAfterSpawning) {
    ai->spawnTime = yard.now();
    ai->targetVisible = false;
    EXPECT_FALSE(sees({0, 0, 10}));
    yard.rifle->firing_start_time = yard.now();
    ai->CanSeeTarget();
    EXPECT_FALSE(ai->heardPlayer);
    // Long enough to pass the first second, yet short enough that the shot, begun 1.05 s ago,
    // still counts as heard. After two seconds it would not.
    yard.seconds(1.05);
    ai->CanSeeTarget();
    EXPECT_TRUE(ai->heardPlayer); // a pass that hears ends there: the next one looks
    EXPECT_TRUE(sees({0, 0, 10}));
}

TEST_F(Perception, BeyondTheSightRangeNothingIsSeen) {
    EXPECT_TRUE(sees({0, 0, 29}));
    EXPECT_FALSE(sees({0, 0, 31}));
    // The flag is also raised by distance alone, with no wall in the way.
    EXPECT_TRUE(ai->sightBlocked);
}

TEST_F(Perception, AnUnalertedSoldierHasABlindBackUnlessThePlayerSprints) {
    EXPECT_FALSE(sees({0, 0, -10}));
    EXPECT_TRUE(ai->playerIsBehind);
    EXPECT_TRUE(sees({9, 0, 2})); // beside it is seen
    yard.walker->sprinting = true;
    EXPECT_TRUE(sees({0, 0, -10}));
    // Switched off again so that the recent hit is the only reason left for seeing behind.
    yard.walker->sprinting = false;
    ai->attackedTime = yard.now() - 1.0f; // hit a second ago
    EXPECT_TRUE(sees({0, 0, -10}));
}

TEST_F(Perception, ShotsAreHeardWithinTheListenRangeWhenNotSilencedAndNotJustAfterADrop) {
    struct Case {
        const char* name;
        float player_z;
        bool silent;
        float fired_ago;   // seconds since firing began
        float dropped_ago; // seconds since the player dropped something
        bool other_target; // the soldier is busy with another soldier
        bool heard;
    };
    const std::vector<Case> cases = {
        {"a shot behind a wall is heard", -20, false, 0.5f, 100, false, true},
        {"a silenced weapon is never heard", -20, true, 0.5f, 100, false, false},
        {"two seconds after firing began it is over", -20, false, 2.1f, 100, false, false},
        {"beyond the listen range nothing is heard", -31, false, 0.5f, 100, false, false},
        {"within 2.5 s of a drop nothing is heard", -20, false, 0.5f, 2.0f, false, false},
        {"a soldier busy with another soldier does not listen", -20, false, 0.5f, 100, true, false},
    };
    // Hides the player, so that a case can succeed by hearing only.
    yard.wall({0, 1.5f, -5}, {6, 3, 0.5f});
    AI& other = yard.soldier({10, 0, 10}, 1, [](AI& a) { a.spawned = true; });
    yard.step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One soldier serves all the cases, and a target or a heard shot from the case before
        // would otherwise carry over.
        ai->heardPlayer = false;
        ai->target = {};
        ai->TargetAIComponent = {};
        if (c.other_target) {
            ai->target = &other.object();
            ai->TargetAIComponent = &other;
        }
        yard.rifle->silent_shots = c.silent;
        yard.rifle->firing_start_time = yard.now() - c.fired_ago;
        yard.walker->drop_time = yard.now() - c.dropped_ago;
        yard.place_player({0, 0, c.player_z});
        ai->CanSeeTarget();
        EXPECT_EQ(ai->heardPlayer, c.heard);
        if (c.heard) {
            EXPECT_EQ(ai->target.get(), yard.player);
            // Hearing a shot keeps the soldier interested for six seconds from now.
            EXPECT_FLOAT_EQ(ai->timeout, yard.now() + 6.0f);
        }
    }
}

TEST_F(Perception, AnAlertedSoldierAimsAtTheLeanPointWhileThePlayerLeans) {
    yard.place_player({0, 0, 10});
    yard.walker->lean_amount = 0.5f;
    ai->CanSeeTarget();
    EXPECT_EQ(ai->target.get(), yard.player); // not alerted: the body stays the target
    ai->attackedTime = yard.now() - 1.0f;
    ai->CanSeeTarget();
    EXPECT_EQ(ai->target.get(), yard.lean_point);
    EXPECT_FLOAT_EQ(ai->targetEyeHeight, 0.0f);
    // A slight lean, though not zero, counts as standing straight, so the aim returns to the body
    // at a quarter of the capsule height.
    yard.walker->lean_amount = 0.05f;
    ai->CanSeeTarget();
    EXPECT_EQ(ai->target.get(), yard.player);
    EXPECT_FLOAT_EQ(ai->targetEyeHeight, 0.25f * yard.walker->capsule_height);
}

TEST_F(Perception, TheUnhurtPlayersSideNeitherHearsNorTargetsThePlayer) {
    AI& friend_ = yard.soldier({4, 0, 0}, 1, [](AI& a) { a.spawned = true; });
    yard.step();
    // Puts the first second behind it, so that its silence can only come from being on the
    // player's side.
    friend_.spawnTime = yard.now() - 5.0f;
    yard.place_player({4, 0, -10});
    yard.rifle->firing_start_time = yard.now();
    friend_.CanSeeTarget();
    EXPECT_FALSE(friend_.heardPlayer);
    EXPECT_FALSE(friend_.target);
}

TEST_F(Perception, ATargetSoldierThatIsDisabledOrInactiveIsDropped) {
    AI& other = yard.soldier({0, 0, 10}, 1, [](AI& a) { a.spawned = true; });
    yard.step();
    ai->target = &other.object();
    ai->TargetAIComponent = &other;
    ai->targetEyeHeight = other.eyeHeight;
    ai->CanSeeTarget();
    EXPECT_TRUE(ai->targetVisible);
    other.set_enabled(false);
    ai->CanSeeTarget();
    EXPECT_FALSE(ai->target);
    EXPECT_FALSE(ai->targetVisible);
    other.set_enabled(true);
    // The first drop cleared the target, so it is set again. This time the component stays enabled
    // and only its object is inactive.
    ai->target = &other.object();
    ai->TargetAIComponent = &other;
    other.object().set_active(false);
    ai->CanSeeTarget();
    EXPECT_FALSE(ai->target);
}

} // namespace
