// The soldiers' routines on the virtual clock: spawning, patrols, the attack's turn,
// wind-up and recovery, retaliation, following and staying, jokes, death.

#include <cmath>

#include "ai/yard_fixture.h"
#include "platform/audio/clip_library.h"
#include "platform/audio/synth_sounds.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/colliders.h"
#include "platform/shooter/game_hooks.h"

namespace {

using engine::Vec3;

// Puts soldiers into a small simulated yard, lets virtual time pass and checks what their routines
// did. A test sets a soldier's fields in the callback given to soldier(), moves the clock with
// step or seconds, and then reads the AI's public fields. A check placed straight after a command,
// with no step between, therefore sees only what the command itself did. Distances are measured by
// flat, which leaves out height. The death test also replaces the shared game hooks with counters.
float flat(Vec3 a, Vec3 b) { return engine::Vec2{a.x - b.x, a.z - b.z}.length(); }

TEST(Spawning, ASoldierWithNoNavigationMeshSaysSoAndStaysInert) {
    yardtest::Yard yard(false);
    AI& ai = yard.soldier({0, 0, 0}, 2);
    yard.seconds(0.5);
    EXPECT_TRUE(yard.logged("NPC can't find Navmesh:"));
    EXPECT_TRUE(ai.navmeshMissing);
    EXPECT_LT(ai.stepInterval, 0.0f);
}

// The two extremes make the outcome certain, so the test needs no control over the random draw.
TEST(Spawning, RandomSpawnChanceOneKeepsTheSoldierAndZeroRemovesIt) {
    for (float chance : {1.0f, 0.0f}) {
        SCOPED_TRACE(chance);
        yardtest::Yard yard;
        AI& ai = yard.soldier({0, 0, 0}, 2, [&](AI& a) { a.randomSpawnChance = chance; });
        // Taken before the first step, because at chance 0 the object is gone afterwards and the
        // plain reference must not be used. The Ref turns false instead.
        engine::Ref<engine::SceneObject> o(&ai.object());
        yard.step(3);
        EXPECT_EQ(static_cast<bool>(o), chance == 1.0f);
    }
}

TEST(Spawning, AHunterBecomesSide2AndRunsForThePlayerWhileItsSightKeepsItsRange) {
    yardtest::Yard yard;
    // standWatch is set as well, to show that hunting wins over it. The range of 25 must survive
    // in attackRangeAmt while attackRange itself grows to 2048.
    AI& ai = yard.soldier({0, 0, 20}, 1, [](AI& a) { a.huntPlayer = true; a.standWatch = true; a.attackRange = 25; });
    yard.seconds(1.0);
    EXPECT_EQ(ai.factionNum, 2);
    EXPECT_FLOAT_EQ(ai.attackRange, 2048.0f);
    EXPECT_FLOAT_EQ(ai.attackRangeAmt, 25.0f);
    EXPECT_TRUE(ai.attacking());
    yard.seconds(3.0);
    EXPECT_LT(flat(ai.transform().position(), yard.player->transform().position()), 30.0f);
}

TEST(Patrol, WaypointsComeInPingPongOrder) {
    yardtest::Yard yard;
    for (int n : {4, 2}) {
        SCOPED_TRACE(n);
        std::vector<Vec3> pts;
        for (int i = 0; i < n; ++i) pts.push_back({static_cast<float>(i), 0, 0});
        shooter::WaypointGroup& route = yard.route(pts);
        // Marked as spawned so that its own patrol does not run and the calls below are the only
        // ones to pick waypoints. Each route length gets a new soldier, because the walking
        // direction has to be remembered between calls: with four points, waypoint 1 leads to 2 on
        // the way out but to 0 on the way back.
        AI& ai = yard.soldier({0, 0, 0}, 2, [&](AI& a) { a.spawned = true; a.waypointGroup = &route; });
        std::vector<int> order{0};
        engine::SceneObject* wp = route.at(0);
        for (int k = 0; k < 8; ++k) {
            wp = ai.PickNextWaypoint(wp, route.index_of(wp));
            order.push_back(route.index_of(wp));
        }
        if (n == 4) EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 2, 1, 0, 1, 2}));
        else EXPECT_EQ(order, (std::vector<int>{0, 1, 0, 1, 0, 1, 0, 1, 0}));
    }
}

TEST(Patrol, ASoldierWalksItsRouteAndOnceOnlyStandsWatchAtTheLastWaypoint) {
    for (bool once : {false, true}) {
        SCOPED_TRACE(once);
        yardtest::Yard yard;
        yard.place_player({0, 0, -200}); // out of sight
        shooter::WaypointGroup& route = yard.route({{0, 0, 0}, {6, 0, 0}, {6, 0, 6}});
        AI& ai = yard.soldier({0, 0, 0}, 2, [&](AI& a) {
            a.waypointGroup = &route;
            a.patrolOnce = once;
            a.walkSpeed = 3.0f;
        });
        std::vector<int> visits;
        for (int i = 0; i < 64 * 20; ++i) {
            yard.step();
            // curWayPoint is the waypoint being walked to, so the list starts with 1 and not 0.
            // The same index on consecutive steps is recorded once, and a negative index, when
            // there is no current waypoint, is skipped.
            const int at = route.index_of(ai.curWayPoint.get());
            if (at >= 0 && (visits.empty() || visits.back() != at)) visits.push_back(at);
        }
        if (once) {
            EXPECT_EQ(visits, (std::vector<int>{1, 2})); // it starts on waypoint 0
            // The last waypoint has become the soldier's post. The looser limit on the next line
            // allows for it stopping short of the exact point.
            EXPECT_LT(flat(ai.startPosition, {6, 0, 6}), 0.01f);
            EXPECT_LT(flat(ai.transform().position(), {6, 0, 6}), 2.6f);
            EXPECT_STREQ(ai.state_name(), "watch");
        } else {
            // Guards the iterator range below, which needs five entries. Later entries are not
            // compared, since how many there are depends on the walking time.
            ASSERT_GE(visits.size(), 5u);
            EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 5), (std::vector<int>{1, 2, 1, 0, 1}));
            EXPECT_STREQ(ai.state_name(), "patrol");
        }
    }
}

TEST(Patrol, AOnePointRouteOrAMissingFirstWaypointMeansStandingWatch) {
    yardtest::Yard yard;
    yard.place_player({0, 0, -200});
    shooter::WaypointGroup& one = yard.route({{3, 0, 0}});
    shooter::WaypointGroup& three = yard.route({{0, 0, 0}, {2, 0, 0}, {4, 0, 0}});
    // Soldier a must take the single point as its post. Soldier b asks for a waypoint its
    // three-point route does not have, which is logged and leaves it on watch.
    AI& a = yard.soldier({0, 0, 0}, 2, [&](AI& s) { s.waypointGroup = &one; });
    AI& b = yard.soldier({-5, 0, 0}, 2, [&](AI& s) { s.waypointGroup = &three; s.firstWaypoint = 5; });
    yard.seconds(3.0);
    EXPECT_STREQ(a.state_name(), "watch");
    EXPECT_LT(flat(a.startPosition, {3, 0, 0}), 0.01f);
    EXPECT_STREQ(b.state_name(), "watch");
    EXPECT_TRUE(yard.logged("route has no waypoint 5"));
}

TEST(Attack, AGuardTurnsToThePlayerWindsUpFiresAndRecovers) {
    yardtest::Yard yard;
    // The bearing is atan(8 / 3), about 69 degrees from the soldier's facing along +z, so it
    // cannot hit without turning first.
    yard.place_player({8, 0, 3}); // ahead and well to the side: seen, but far off the facing
    // Enough hit points for the player to outlive the shots fired during the loop.
    yard.controller->hit_points = 1000.0f;
    AI& ai = yard.soldier({0, 0, 0}, 2, [](AI& a) { a.standWatch = true; a.shootAngle = 3.0f; });
    auto* gun = ai.object().get_component<shooter::NpcAttack>();
    float wind_up_began = -1, fired = -1, recovered = -1, angle_at_fire = 0;
    for (int i = 0; i < 64 * 6 && recovered < 0; ++i) {
        // Both values are read before the step so that the step's changes show up: attackFinished
        // going false marks the wind-up, a higher shotsFired marks the shot, and attackFinished
        // true again after the shot marks the recovery. The times start at -1, meaning not yet,
        // and each keeps its first value.
        const bool finished = ai.attackFinished;
        const int shots = gun->shotsFired;
        yard.step();
        if (finished && !ai.attackFinished && wind_up_began < 0) wind_up_began = yard.now();
        if (gun->shotsFired > shots && fired < 0) {
            fired = yard.now();
            const Vec3 v = yard.player->transform().position() - ai.transform().position();
            angle_at_fire = engine::angle({v.x, 0, v.z}, ai.transform().forward());
            // The shot sets attackTime two seconds ahead of the moment of firing.
            EXPECT_NEAR(ai.attackTime, fired + 2.0f, 0.02f);
        }
        if (fired > 0 && ai.attackFinished && recovered < 0) recovered = yard.now();
    }
    // Stops here without a shot, since the differences below would be computed from the -1
    // placeholders.
    ASSERT_GT(fired, 0.0f) << "the guard never fired";
    EXPECT_GT(wind_up_began, 1.0f); // perception waits a second after spawning
    EXPECT_LT(angle_at_fire, 6.0f);
    EXPECT_NEAR(fired - wind_up_began, ai.delayShootTime, 0.04f);
    EXPECT_GE(recovered - fired, ai.delayShootTime - 0.02f);
    // Recovery takes delayShootTime plus up to 0.75 s more. The 0.04 allows for times being seen
    // only at whole steps.
    EXPECT_LE(recovered - fired, ai.delayShootTime + 0.75f + 0.04f);
    EXPECT_LT(yard.controller->hit_points, 1000.0f); // the round hit the player
}

TEST(Attack, ATurnAfterAnOrderedMoveEndsAtOnceWithoutTurning) {
    yardtest::Yard yard;
    AI& ai = yard.soldier({0, 0, 0}, 1);
    yard.seconds(0.5);
    ai.GoToPosition(ai.transform().position(), true); // sent where it stands: no walk turns it
    ai.StartRotateTowards({10, 0, 3}, 20.0f, 2.0f, false);
    yard.step(5);
    // The cancelled turn uses up the flag that the ordered move raised, so just one turn is lost
    // and the second StartRotateTowards works. Its goal lies at atan(10 / 3), about 73 degrees,
    // hence the check for more than 60.
    EXPECT_FALSE(ai.cancelRotate);
    EXPECT_FALSE(ai.turning);
    EXPECT_NEAR(ai.transform().euler_angles().y, 0.0f, 0.01f);
    ai.StartRotateTowards({10, 0, 3}, 20.0f, 2.0f, false);
    yard.seconds(1.0);
    EXPECT_GT(ai.transform().euler_angles().y, 60.0f); // this one turns
}

TEST(Retaliation, BelowTwoThirdsOfItsHitPointsASoldierTurnsOnWhoeverHurtIt) {
    struct Case {
        const char* name;
        bool by_player, explosion, ignore_friendly_fire;
        float second_hit; // the first hit takes 30 of 100
        bool turns;
    };
    const std::vector<Case> cases = {
        {"at 70 % nothing happens", true, false, false, 0, false},
        {"at 60 % it turns on the player", true, false, false, 10, true},
        {"ignoring friendly fire it never does", true, false, true, 10, false},
        {"an explosion makes no enemy", true, true, false, 10, false},
        {"another side's soldier becomes its target", false, false, false, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        yardtest::Yard yard;
        // Both soldiers are marked as spawned so that their routines stay idle and a new target
        // can only come from the damage.
        AI& ai = yard.soldier({0, 0, 0}, 1, [&](AI& a) { a.spawned = true; a.ignoreFriendlyFire = c.ignore_friendly_fire; });
        AI& enemy = yard.soldier({0, 0, 10}, 2, [](AI& a) { a.spawned = true; });
        yard.step(2);
        auto* receiver = ai.object().get_component<shooter::NpcDamage>();
        shooter::DamageInfo hit;
        hit.attacker = c.by_player ? yard.player : &enemy.object();
        hit.explosion = c.explosion;
        hit.amount = 30;
        receiver->apply_damage(hit);
        // The time of the hit is noted in every case, even when the hit makes no enemy.
        EXPECT_NEAR(ai.attackedTime, yard.now(), 1e-4f);
        if (c.second_hit > 0) {
            hit.amount = c.second_hit;
            receiver->apply_damage(hit);
        }
        // With 100 hit points the limit is about 66.7: one hit leaves 70 and changes nothing, the
        // second leaves 60 and crosses it.
        EXPECT_EQ(ai.damaged, c.turns);
        if (c.turns) {
            EXPECT_EQ(ai.target.get(), c.by_player ? yard.player : &enemy.object());
        }
        // Stays false when another soldier did the damage, although the victim does turn on that
        // soldier.
        EXPECT_EQ(ai.playerAttacked, c.turns && c.by_player);
    }
}

// A commandable friend on the player's side, with the player three metres behind it and half a
// second already run. The joke clip is registered first, under the same name that jokeFx refers
// to.
class Squad : public ::testing::Test {
protected:
    yardtest::Yard yard;
    AI* ai = nullptr;
    void SetUp() override {
        audio::register_clip("test/joke", audio::synth::click());
        yard.place_player({0, 0, -3});
        ai = &yard.soldier({0, 0, 0}, 1, [](AI& a) {
            a.followOnUse = true;
            a.jokeFx = engine::AssetPath{"test/joke"};
            a.jokeActivate = 3;
        });
        yard.seconds(0.5);
    }
};

TEST_F(Squad, AFriendFollowsWhenUsedAndStaysWhenUsedAgain) {
    ai->CommandNPC();
    EXPECT_TRUE(ai->followPlayer);
    yard.seconds(0.2);
    ai->CommandNPC(); // within 0.5 s: no second toggle
    EXPECT_TRUE(ai->followPlayer);
    yard.place_player({12, 0, 10});
    yard.seconds(8.0);
    const float d = flat(ai->transform().position(), yard.player->transform().position());
    EXPECT_LE(d, 3.2f);
    EXPECT_STREQ(ai->state_name(), "follow");
    ai->CommandNPC();
    EXPECT_FALSE(ai->followPlayer);
    // The position at the moment it is told to stay. The player then moves far off, and a soldier
    // still following would leave this spot.
    const Vec3 post = ai->transform().position();
    yard.place_player({-12, 0, -10});
    yard.seconds(4.0);
    EXPECT_LT(flat(ai->transform().position(), post), 0.5f);
}

TEST_F(Squad, AnotherSideOrASoldierNotCommandableIgnoresUse) {
    // Each soldier fails one condition: this one accepts orders but is on side 2, the other is on
    // the player's side but was never given followOnUse.
    AI& enemy = yard.soldier({5, 0, 0}, 2, [](AI& a) { a.followOnUse = true; a.spawned = true; });
    AI& deaf = yard.soldier({-5, 0, 0}, 1, [](AI& a) { a.spawned = true; });
    yard.step();
    enemy.CommandNPC();
    deaf.CommandNPC();
    EXPECT_FALSE(enemy.followPlayer);
    EXPECT_FALSE(deaf.followPlayer);
    EXPECT_FALSE(enemy.turning || deaf.turning);
}

TEST_F(Squad, AJokeNeedsOneMoreRapidUseThanJokeActivateAndAPauseResetsTheCount) {
    const float before = ai->jokePlaying;
    // Three uses only equal jokeActivate, and the count has to go past it.
    for (int i = 0; i < 3; ++i) {
        ai->CommandNPC();
        yard.seconds(0.2);
    }
    EXPECT_FLOAT_EQ(ai->jokePlaying, before);
    yard.seconds(0.6); // a pause: the count starts over, this use not counted
    // The first use after the pause sets the count to 0 and the next three bring it to 3, which is
    // still not enough. The fifth use, below, goes past 3, plays the joke and returns the count to
    // 0.
    for (int i = 0; i < 4; ++i) {
        ai->CommandNPC();
        if (i < 3) yard.seconds(0.2);
    }
    EXPECT_FLOAT_EQ(ai->jokePlaying, before);
    ai->CommandNPC();
    EXPECT_NEAR(ai->jokePlaying, yard.now(), 1e-4f);
    EXPECT_EQ(ai->jokeCount, 0);
}

TEST(Death, AnEnemysDeathScoresOnceAndItsBodyFallsAndGoes) {
    // The hooks outlive the yard, and the lambdas below refer to this test's local counters, so
    // the earlier hooks are kept here and put back at the end.
    shooter::GameHooks saved = shooter::game_hooks();
    int kills = 0, heads = 0;
    shooter::game_hooks().enemy_killed = [&] { ++kills; };
    shooter::game_hooks().enemy_head_shot = [&] { ++heads; };
    {
        yardtest::Yard yard;
        AI& enemy = yard.soldier({0, 0, 0}, 2);
        AI& friend_ = yard.soldier({4, 0, 0}, 1);
        yard.seconds(0.5);
        ASSERT_EQ(yard.registry->npcs.size(), 2u);
        shooter::DamageInfo hit;
        hit.attacker = yard.player;
        hit.head_hit = true;
        hit.amount = 500;
        hit.direction = {0, 0, 1};
        enemy.object().get_component<shooter::NpcDamage>()->apply_damage(hit);
        // The same hit again on a soldier already dead must not score twice. The friend killed
        // next must not score at all, yet it leaves the registry like the enemy.
        enemy.object().get_component<shooter::NpcDamage>()->apply_damage(hit);
        friend_.object().get_component<shooter::NpcDamage>()->apply_damage(hit);
        EXPECT_EQ(kills, 1);
        EXPECT_EQ(heads, 1);
        EXPECT_TRUE(yard.registry->npcs.empty());
        for (physics::Collider* c : enemy.object().get_components_in_children<physics::Collider>(true))
            EXPECT_FALSE(c->enabled());
        // Follows the body through its removal: it still exists after one second, lying down, and
        // the Ref is false after six.
        engine::Ref<engine::SceneObject> body(&enemy.object());
        yard.seconds(1.0);
        EXPECT_GT(std::abs(body->transform().euler_angles().x - 0.0f), 30.0f); // it lies on the ground
        yard.seconds(5.0);
        EXPECT_FALSE(body);
    }
    shooter::game_hooks() = saved;
}

} // namespace
