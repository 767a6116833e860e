/*
 * Checks how the player controller handles damage, death, pausing, using things, hunger and
 * pickups. The damage and death tests put a bare controller in an empty world and call it
 * directly. The rest build a range with a controller and inventory, set it up before start(), then
 * drive it with taps and steps and read the public fields. The game manager, the game hooks and
 * the paused sound listener are reached globally and not through the world or range, so tests that
 * change them also put them back.
 */
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "engine/engine_fixture.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/game_hooks.h"
#include "platform/shooter/player_controller.h"

namespace {

using shooter::PlayerController;

struct DamageCase {
    const char* label;
    bool invulnerable;
    float start;
    float amount;
    float expected;
};

TEST(ShooterPlayerController, TakeDamage) {
    const DamageCase cases[] = {
        {"plain hit", false, 100, 30, 70},
        {"invulnerable", true, 100, 30, 100},
        {"negative is no heal", false, 50, -20, 50},
        {"already dead takes no more", false, 0, 10, 0},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A new world for each row, so neither hit points nor the last hit position carry over
        // from the row before.
        enginetest::World w;
        engine::SceneObject& attacker = w.object("enemy");
        attacker.transform().set_position({3, 0, 4});
        auto* p = w.object("player").add_component<PlayerController>();
        p->invulnerable = c.invulnerable;
        p->hit_points = c.start;
        p->take_damage(c.amount, &attacker, false);
        EXPECT_FLOAT_EQ(p->hit_points, c.expected);
        // Only the plain hit lowers the points (100 to 70), so the attacker's position is compared
        // for that row alone; the other rows say nothing about it.
        if (c.expected < c.start) {
            EXPECT_EQ(p->last_hit_from, (engine::Vec3{3, 0, 4}));
        }
    }
}

// The player's death tells the game every frame and hides the health bar; the game's hook
// turns it into GameLoose(0), which marks the level lost.
TEST(ShooterPlayerController, DeathCallsGameLooseEveryFrame) {
    // The manager outlives a single test, and a status left by an earlier one would fail the check
    // below that none is set yet.
    GameManager::ResetForTests();
    enginetest::World w;
    engine::SceneObject& bar = w.object("HealthBar");
    auto* p = w.object("player").add_component<PlayerController>();
    p->health_bar = &bar;
    w.frame();
    EXPECT_FALSE(GameManager::Instance().GameStatus.has_value());

    int calls = 0;
    auto installed = shooter::game_hooks().player_dead;
    // Counts the call and passes it on to the hook that was there, because that one sets the
    // status checked below.
    shooter::game_hooks().player_dead = [&] {
        ++calls;
        installed();
    };
    // The hit is larger than the player's points and has no attacker. The three frames after it
    // must give three calls, one for each frame spent dead.
    p->take_damage(150, nullptr, true);
    w.frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(bar.active_self());
    EXPECT_EQ(GameManager::Instance().GameStatus, std::optional<std::string>("Loose"));
    // The lambda refers to this test's locals, so it must not stay installed once they are gone.
    shooter::game_hooks().player_dead = installed;
    GameManager::ResetForTests();
}

} // namespace

#include "level/MainMenuVelto.h"
#include "platform/audio/audio_listener.h"
#include "platform/shooter/pause_menu.h"
#include "platform/shooter/pickup.h"
#include "platform/shooter/usable.h"
#include "shooter/range_fixture.h"

namespace {

// Adds nothing to the base, so the test sees the kit menu's own behaviour.
class CountingMenu : public shooter::PauseMenu {};

// Counts its uses, so that one press can be told from none and from a repeat.
class CountingUsable : public shooter::Usable {
public:
    int uses = 0;
    void on_use(shooter::PlayerController&) override { ++uses; }
};

// "Pause" stops the clock and opens the menu (which resumes by itself); without a menu a
// second press resumes.
TEST(ShooterPlayerController, PauseOpensTheMenuOrResumesWithoutOne) {
    for (bool with_menu : {true, false}) {
        SCOPED_TRACE(with_menu ? "with a menu" : "no menu");
        rangetest::Range r;
        CountingMenu* menu = nullptr;
        if (with_menu) {
            // The menu is created, switched off and linked in one batch and before start(), so the
            // controller has it when the range begins to run.
            engine::ConstructionBatch batch(r.engine);
            menu = r.object("Menu").add_component<CountingMenu>();
            menu->set_enabled(false);
            r.controller->pause_menu = menu;
        }
        // Half speed instead of 1, so that bringing back the saved scale differs from simply
        // setting normal speed.
        r.engine.time().set_time_scale(0.5f);
        r.start();
        r.tap("Pause");
        EXPECT_TRUE(r.controller->paused);
        EXPECT_TRUE(r.controller->menu_displayed);
        EXPECT_FLOAT_EQ(r.engine.time().time_scale(), 0.0f);
        EXPECT_FLOAT_EQ(r.controller->restore_time_scale, 0.5f);
        EXPECT_TRUE(audio::listener_paused());
        if (menu) {
            EXPECT_TRUE(menu->enabled());
        }
        r.step();
        r.tap("Pause");
        EXPECT_EQ(r.controller->paused, with_menu) << "the menu, when there is one, resumes";
        if (!with_menu) {
            EXPECT_FLOAT_EQ(r.engine.time().time_scale(), 0.5f);
        }
        // The pass with a menu ends still paused, and the listener's state would otherwise reach
        // the next pass or test.
        audio::set_listener_paused(false);
    }
}

// The game's own pause and test menu opens through the kit's "Pause" (the controller holds
// it as the kit's menu base) and its resume sets the clock and the sound going again.
TEST(ShooterPlayerController, PauseOpensTheGamesMenuAndItsResumeRunsTheClock) {
    rangetest::Range r;
    MainMenuVelto* menu = nullptr;
    {
        engine::ConstructionBatch batch(r.engine);
        menu = r.object("PauseMenu").add_component<MainMenuVelto>();
    }
    r.controller->pause_menu = engine::Ref<shooter::PauseMenu>(menu);
    r.start();
    // Nothing here disables the menu, unlike in the test above; it has to hide itself.
    ASSERT_FALSE(menu->enabled()) << "hidden until paused";
    // The test set only the controller's link to the menu, so the link back is made by the game's
    // code.
    EXPECT_EQ(menu->playerController.get(), r.controller);

    const float before = r.now();
    r.tap("Pause");
    EXPECT_TRUE(menu->enabled());
    EXPECT_TRUE(r.controller->paused);
    EXPECT_FLOAT_EQ(r.engine.time().time_scale(), 0.0f);
    EXPECT_TRUE(audio::listener_paused());
    const float stopped = r.now();
    r.step(10);
    EXPECT_FLOAT_EQ(r.now(), stopped) << "the clock stands while the menu is up";
    EXPECT_GT(stopped, before - 1e-6f);

    // The request is acted on during the next step, not at the assignment.
    menu->resumePress = true; // what its "Resume Game" button does
    r.step();
    EXPECT_FALSE(menu->enabled());
    EXPECT_FALSE(r.controller->paused);
    EXPECT_FALSE(r.controller->menu_displayed);
    EXPECT_FLOAT_EQ(r.engine.time().time_scale(), 1.0f);
    EXPECT_FALSE(audio::listener_paused()) << "the sound comes back with the game";
    r.step(10);
    EXPECT_GT(r.now(), stopped) << "the clock runs again";

    r.tap("Pause"); // and it opens again
    EXPECT_TRUE(menu->enabled());
    EXPECT_TRUE(r.controller->paused);
    menu->resumePress = true;
    r.step();
    EXPECT_FALSE(r.controller->paused);
}

TEST(ShooterPlayerController, UseCallsWhatIsAheadWithinReach) {
    // One distance is meant for each side of the reach: with a reach between 2 and 4, the near
    // door gets exactly one use and the far one none.
    for (float distance : {2.0f, 4.0f}) {
        SCOPED_TRACE(distance);
        rangetest::Range r;
        engine::SceneObject& door = r.box("Door", {0, 1.6f, distance}, {1, 1, 0.2f}, 11);
        auto* usable = door.add_component<CountingUsable>();
        r.start();
        r.tap("Use");
        EXPECT_EQ(usable->uses, distance < r.controller->use_distance ? 1 : 0);
    }
}

TEST(ShooterPlayerController, HungerAndThirstClampAndStarvingHurts) {
    rangetest::Range r;
    r.controller->use_hunger = true;
    // Taking away the whole maximum brings any allowed starting value to 0 or below, so the lower
    // clamp is tested whatever the start.
    r.controller->update_hunger(-r.controller->max_hunger_points);
    EXPECT_FLOAT_EQ(r.controller->hunger_points, 0.0f) << "never below 0";
    // Besides testing the upper clamp, this leaves hunger full, which the starving check after
    // start() depends on.
    r.controller->update_hunger(1000.0f);
    EXPECT_FLOAT_EQ(r.controller->hunger_points, r.controller->max_hunger_points);
    r.start();
    r.seconds(2);
    // Two seconds at full hunger cost twice the damage per second; the tolerance allows for time
    // advancing in whole frames.
    EXPECT_NEAR(r.controller->hit_points, 100.0f - 2.0f * r.controller->starving_damage, 0.1f);
}

TEST(ShooterPickup, HealsOnlyTheHurtAndFillsTheReserve) {
    rangetest::Range r;
    engine::SceneObject& med = r.object("Med");
    med.transform().set_position({0, 0, 0.3f});
    auto* health = med.add_component<shooter::Pickup>();
    health->amount = 30;
    engine::SceneObject& box = r.object("Ammo");
    box.transform().set_position({0, 0, 3.0f});
    auto* ammo = box.add_component<shooter::Pickup>();
    ammo->kind = shooter::PickupKind::Ammo;
    ammo->amount = 20;
    shooter::Weapon& w = *r.inventory->weapon_in_slot(0);
    w.reserve = 10;
    r.start();
    EXPECT_FALSE(health->taken) << "full health: left lying";
    // 50 leaves room for the whole amount, so 50 + 30 gives 80 without meeting the upper limit.
    r.controller->hit_points = 50;
    r.step();
    EXPECT_TRUE(health->taken);
    EXPECT_FLOAT_EQ(r.controller->hit_points, 80.0f);
    EXPECT_FALSE(ammo->taken) << "out of reach";
    // Moves the player onto the ammo; its 20 rounds join the 10 in reserve to make 30.
    r.player->transform().set_position({0, 0, 3.0f});
    r.step();
    EXPECT_TRUE(ammo->taken);
    EXPECT_EQ(w.reserve, 30);
}

} // namespace
