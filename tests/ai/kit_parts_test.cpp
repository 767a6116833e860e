// The kit's NPC parts around the brain: the squad's group move, the spawner and the move
// trigger.

#include "ai/yard_fixture.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/npc_move_trigger.h"
#include "platform/shooter/npc_spawner.h"

namespace {

using engine::Vec3;

// Checks the parts that give soldiers orders from outside: the registry's group move, the spawner
// and the move trigger. Each test places soldiers in a Yard, has the part act by a direct call or
// by moving the player, and reads the resulting flags on the AI. An order shows as orderedMove
// with a new startPosition, and the soldier then walks there as the clock runs. flat compares
// positions without their height.
float flat(Vec3 a, Vec3 b) { return engine::Vec2{a.x - b.x, a.z - b.z}.length(); }

TEST(GroupMove, SendsEveryFollowingFriendButTheLeadAndStopsTheirFollowing) {
    yardtest::Yard yard;
    // Only this soldier meets all the conditions. The lead has leadPlayer set, the guard is not
    // following, and the enemy follows but is on side 2.
    AI& follower = yard.soldier({0, 0, 0}, 1, [](AI& a) { a.spawned = true; a.followPlayer = true; });
    AI& lead = yard.soldier({2, 0, 0}, 1, [](AI& a) { a.spawned = true; a.followPlayer = true; a.leadPlayer = true; });
    AI& guard = yard.soldier({4, 0, 0}, 1, [](AI& a) { a.spawned = true; });
    AI& enemy = yard.soldier({6, 0, 0}, 2, [](AI& a) { a.spawned = true; a.followPlayer = true; });
    for (AI* a : {&follower, &lead, &guard, &enemy}) yard.registry->add(*a);
    yard.registry->GroupMove({10, 0, 10});
    EXPECT_TRUE(follower.orderedMove);
    EXPECT_FALSE(follower.followPlayer);
    EXPECT_LT(flat(follower.startPosition, {10, 0, 10}), 1e-4f);
    // The order also cancels a turn, so that an old rotation does not work against the walk.
    EXPECT_TRUE(follower.cancelRotate);
    for (AI* a : {&lead, &guard, &enemy}) EXPECT_FALSE(a->orderedMove);
    EXPECT_TRUE(lead.followPlayer);
}

TEST(Spawner, MakesItsSoldiersAsItsOwnAndStartsThem) {
    yardtest::Yard yard;
    // Must come before Spawn, because the template is named by a path relative to the asset root.
    engine::set_asset_root(IRONCONVOY_TEST_ASSET_DIR);
    yard.place_player({0, 0, -25});
    shooter::WaypointGroup& route = yard.route({{5, 0, 0}, {10, 0, 0}});
    engine::SceneObject& o = yard.object("Spawner");
    o.transform().set_position({0, 0, 10});
    auto* spawner = o.add_component<shooter::NpcSpawner>();
    spawner->npcTemplate = engine::TemplateRef{"templates/enemy_soldier.json"};
    spawner->count = 2;
    spawner->waypointGroup = &route;
    spawner->huntPlayer = true;
    yard.step();
    spawner->Spawn();
    ASSERT_EQ(spawner->spawnedNpcs.size(), 2u);
    for (const auto& ref : spawner->spawnedNpcs) {
        // The list holds references of a more general type, and the cast relies on the template
        // producing AI soldiers.
        AI* ai = static_cast<AI*>(ref.get());
        EXPECT_TRUE(ai->spawned);
        EXPECT_TRUE(ai->huntPlayer);
        EXPECT_FALSE(ai->walkOnPatrol);
        EXPECT_FALSE(ai->standWatch); // the guard's template stood watch
        EXPECT_EQ(ai->waypointGroup.get(), &route);
        EXPECT_EQ(ai->spawnerComponent.get(), spawner);
    }
    yard.seconds(1.0);
    AI* first = static_cast<AI*>(spawner->spawnedNpcs[0].get());
    EXPECT_TRUE(first->attacking()); // spawned as a hunter: after the player
    EXPECT_EQ(first->factionNum, 2);
    // Its death takes it off the spawner's list.
    shooter::DamageInfo hit;
    hit.amount = 1000;
    first->object().get_component<shooter::NpcDamage>()->apply_damage(hit);
    // No step runs between the hit and this check, so the soldier leaves the list within
    // apply_damage itself.
    EXPECT_EQ(spawner->spawnedNpcs.size(), 1u);
}

TEST(MoveTrigger, SendsItsSoldierWhenThePlayerStandsInItAndSwitchesOffOnArrival) {
    yardtest::Yard yard;
    yard.place_player({0, 0, -20});
    AI& friend_ = yard.soldier({0, 0, -15}, 1);
    engine::SceneObject& point = yard.object("Point");
    point.transform().set_position({8, 0, -15});
    engine::SceneObject& zone = yard.object("Trigger");
    zone.transform().set_position({-10, 0, -20});
    auto* trigger = zone.add_component<shooter::NpcMoveTrigger>();
    trigger->npc = &friend_.object();
    trigger->movePoint = &point;
    yard.seconds(0.5);
    // The player is still ten metres from the zone, so half a second of running must not send the
    // soldier.
    EXPECT_FALSE(friend_.followed);
    yard.place_player({-10, 0, -20});
    yard.step(2);
    EXPECT_TRUE(friend_.followed);
    EXPECT_TRUE(friend_.orderedMove);
    yard.seconds(5.0);
    EXPECT_LT(flat(friend_.transform().position(), {8, 0, -15}), 2.6f);
    // followed is true only while the soldier is under way for the trigger. Arrival clears it and
    // deactivates the zone's object, so the trigger does not send the soldier again.
    EXPECT_FALSE(friend_.followed);
    EXPECT_FALSE(zone.active_self());
}

} // namespace
