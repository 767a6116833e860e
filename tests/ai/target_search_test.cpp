// The registry's closest-target search as a table: factions, ties, range, the sneak
// factors on a crouched or prone player, and hunters.

#include "ai/yard_fixture.h"

namespace {

using engine::Vec3;

// The sign of x only picks the side: {10, 1} and {-10, 3} are both 10 m from the caller, which
// makes the tie row.
struct Other {
    float x;     // soldiers stand on a line east of the caller at the origin
    int faction;
};

// Rows fill the fields by position and expect comes last, so a row has to spell out heard and
// hunting to reach it.
struct Case {
    const char* name;
    int caller_faction;
    std::vector<Other> others;
    float player_z;          // the player stands north at this distance (0: far away)
    shooter::Stance stance;
    bool heard = false;
    bool hunting = false;
    // The index follows the order in the row, not the distance: {{12, 3}, {10, 2}} expects 1, the
    // nearer soldier written second.
    int expect;              // index into others, -1 the player, -2 no target
};

TEST(TargetSearch, PicksTheClosestHostileOrThePlayerAsTheTableSays) {
    // Every row searches 30 m. Crouching cuts that to 0.4 * 30 = 12 m, so 13 misses and 11 hits;
    // lying prone leaves 0.3 * 30 = 9 m, tried at 9.5 and 8.5.
    const std::vector<Case> cases = {
        {"enemy picks the closer friendly soldier over a farther player", 2, {{10, 1}}, 20, shooter::Stance::Stand, false, false, 0},
        {"enemy picks the player when nearer than any soldier", 2, {{10, 1}}, 5, shooter::Stance::Stand, false, false, -1},
        {"the player's side never picks the player", 1, {}, 5, shooter::Stance::Stand, false, false, -2},
        {"the player's side picks sides 2 and 3", 1, {{12, 3}, {10, 2}}, 0, shooter::Stance::Stand, false, false, 1},
        {"side 3 fights everyone but side 3", 3, {{5, 3}, {9, 2}, {8, 1}}, 0, shooter::Stance::Stand, false, false, 2},
        {"side 2 ignores side 2", 2, {{5, 2}}, 0, shooter::Stance::Stand, false, false, -2},
        {"a tie keeps the earlier soldier", 2, {{10, 1}, {-10, 3}}, 0, shooter::Stance::Stand, false, false, 0},
        {"a soldier beyond the range is no candidate", 2, {{31, 1}}, 0, shooter::Stance::Stand, false, false, -2},
        {"another value fights no soldier but the player", 7, {{4, 1}, {5, 3}}, 10, shooter::Stance::Stand, false, false, -1},
        {"a crouched player beyond 0.4 of the range is not noticed", 2, {}, 13, shooter::Stance::Crouch, false, false, -2},
        {"a crouched player inside 0.4 of the range is", 2, {}, 11, shooter::Stance::Crouch, false, false, -1},
        {"a prone player beyond 0.3 of the range is not", 2, {}, 9.5f, shooter::Stance::Prone, false, false, -2},
        {"a prone player inside 0.3 of the range is", 2, {}, 8.5f, shooter::Stance::Prone, false, false, -1},
        {"once heard, crouching no longer shrinks the range", 2, {}, 20, shooter::Stance::Crouch, true, false, -1},
        {"a hunter takes no soldier as its target", 2, {{10, 1}}, 0, shooter::Stance::Stand, false, true, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        yardtest::Yard yard(false);
        AI& caller = yard.soldier({0, 0, 0}, c.caller_faction, [&](AI& a) {
            a.heardPlayer = c.heard;
            a.huntPlayer = c.hunting;
        });
        std::vector<AI*> others;
        for (const Other& o : c.others) others.push_back(&yard.soldier({o.x, 0, 0}, o.faction));
        // Soldiers register in the row's order, and the tie row depends on it: with both at 10 m,
        // index 0 has to win.
        yard.registry->add(caller);
        for (AI* o : others) yard.registry->add(*o);
        // Zero becomes 500 m, far outside the 30 m searched, so the player cannot decide a row
        // meant for soldiers alone.
        yard.place_player(c.player_z > 0 ? Vec3{0, 0, c.player_z} : Vec3{0, 0, 500});
        // No frame runs between setting these flags and the search, so it sees the stance exactly
        // as written here.
        yard.walker->crouched = c.stance == shooter::Stance::Crouch;
        yard.walker->prone = c.stance == shooter::Stance::Prone;

        yard.registry->FindClosestTarget(caller.object(), caller, {0, 0, 0}, 30.0f, c.caller_faction);

        // The negative codes are handled first: cast to size_t below, they would index far past
        // the end of others.
        if (c.expect == -2) {
            EXPECT_FALSE(caller.target);
        } else if (c.expect == -1) {
            EXPECT_EQ(caller.target.get(), yard.player);
            EXPECT_FALSE(caller.TargetAIComponent);
            EXPECT_FLOAT_EQ(caller.targetEyeHeight, 0.25f * yard.walker->capsule_height);
        } else {
            AI* want = others[static_cast<std::size_t>(c.expect)];
            EXPECT_EQ(caller.target.get(), &want->object());
            EXPECT_EQ(caller.TargetAIComponent.get(), want);
            EXPECT_FLOAT_EQ(caller.targetEyeHeight, want->eyeHeight);
        }
    }
}

// The destroyed soldier stood at 5 m, nearer than the live one at 8 m, so getting the live one
// shows the dead entry was passed over.
TEST(TargetSearch, SoldiersWhoseObjectIsGoneAreSkippedAndDropped) {
    yardtest::Yard yard(false);
    AI& caller = yard.soldier({0, 0, 0}, 2);
    AI& gone = yard.soldier({5, 0, 0}, 1);
    AI& there = yard.soldier({8, 0, 0}, 1);
    yard.registry->add(caller);
    yard.registry->add(gone);
    yard.registry->add(there);
    gone.object().destroy();
    yard.step(); // destruction happens at the end of the frame
    yard.registry->FindClosestTarget(caller.object(), caller, {0, 0, 0}, 30.0f, 2);
    EXPECT_EQ(caller.target.get(), &there.object());
    // Passing over a dead entry could still leave it in the list, so this checks that none
    // remains.
    for (const auto& n : yard.registry->npcs) EXPECT_TRUE(n.get());
}

} // namespace
