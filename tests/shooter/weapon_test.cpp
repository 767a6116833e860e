// Hitscan damage with range falloff and head hits, fire rate, ammunition and reload,
// automatic fire and explosions.

#include "shooter/range_fixture.h"
#include "platform/engine/scene_object.h"

namespace {

using engine::Vec3;
using rangetest::Range;

// Feet heights that put the eye line (1.62 m) through the target's body or its head.
constexpr float kBodyLine = 1.62f - 1.15f;
// With feet at 0.47 the eye line meets the target 1.15 m above its feet. For the head the feet go
// to -0.16, slightly below the floor, and the line meets it at 1.78 m.
constexpr float kHeadLine = 1.62f - 1.78f;

// The damage factor falls linearly from 1 at falloff_start to min_damage_factor at range. At 60 m,
// halfway between 20 and 100, it is 1 - 0.5 * 0.6 = 0.7, giving 21 damage; past 100 m there is no
// hit at all. A head hit multiplies damage by 2.5.
TEST(ShooterWeapon, DamageFallsOffWithRangeAndDoublesOnTheHead) {
    struct Case {
        const char* label;
        float distance;
        float feet;
        bool head;
        float damage;
    } cases[] = {
        {"body, near", 10, kBodyLine, false, 30},
        {"body, halfway through the falloff", 60, kBodyLine, false, 30 * 0.7f},
        {"body, beyond range", 120, kBodyLine, false, 0},
        {"head, near", 10, kHeadLine, true, 30 * 2.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Range r;
        shooter::Weapon& w = *r.inventory->weapon_in_slot(0);
        w.damage = 30;
        w.falloff_start = 20;
        w.range = 100;
        w.min_damage_factor = 0.4f;
        shooter::PracticeTarget& t = r.target({0, c.feet, c.distance}, 500);
        r.start();
        r.seconds(0.5);
        r.tap("Fire1");
        // A round is spent whether or not the shot reaches anything, as in the 120 m case.
        EXPECT_EQ(w.ammo, w.magazine_size - 1);
        EXPECT_EQ(t.hits, c.damage > 0 ? 1 : 0);
        EXPECT_NEAR(t.last_damage, c.damage, 0.05f); // the hit is on the face, a hair nearer
        EXPECT_EQ(t.head_hits, c.head ? 1 : 0);
        EXPECT_EQ(w.last_shot.hit_target, c.damage > 0);
        EXPECT_EQ(w.last_shot.head_hit, c.head);
    }
}

TEST(ShooterWeapon, FireRateLimitsShotsSemiAndAutomatic) {
    for (bool automatic : {false, true}) {
        SCOPED_TRACE(automatic ? "automatic" : "semi-automatic");
        Range r;
        shooter::Weapon& w = *r.inventory->weapon_in_slot(0);
        w.fire_rate = 8;
        w.automatic = automatic;
        // A large magazine keeps a reload from interrupting the count.
        w.magazine_size = w.ammo = 100;
        r.start();
        r.seconds(0.5);
        r.hold("Fire1");
        r.seconds(1);
        r.hold("Fire1", false);
        r.step();
        // Held for a second: eight or nine shots on automatic, one press is one shot otherwise.
        const int fired = 100 - w.ammo;
        if (automatic) {
            // At 8 shots a second the interval is 0.125 s: shots at 0 to 0.875 s make eight, and a
            // ninth may fall on the end of the second.
            EXPECT_GE(fired, 8);
            EXPECT_LE(fired, 9);
        } else {
            EXPECT_EQ(fired, 1);
        }
    }
}

TEST(ShooterWeapon, NoShotBeforeTheWeaponIsReady) {
    Range r;
    shooter::Weapon& w = *r.inventory->weapon_in_slot(0);
    w.ready_time = 0.5f;
    r.start();
    // The ready time counts from the last switch, so stamping it with the current time leaves the
    // full 0.5 s to wait when the trigger is tapped.
    r.inventory->weapon_switch_time = r.now();
    r.tap("Fire1");
    EXPECT_EQ(w.ammo, w.magazine_size);
}

TEST(ShooterWeapon, MagazineReserveAndReload) {
    Range r;
    shooter::Weapon& w = *r.inventory->weapon_in_slot(0);
    // Three rounds at 20 a second are gone in about 0.1 s, well inside the 0.3 s hold.
    w.magazine_size = w.ammo = 3;
    w.reserve = 4;
    w.reload_time = 1.0f;
    w.fire_rate = 20;
    w.automatic = true;
    r.start();
    r.seconds(0.5);
    r.hold("Fire1");
    r.seconds(0.3);
    r.hold("Fire1", false);
    EXPECT_EQ(w.ammo, 0);
    EXPECT_TRUE(w.reloading) << "an empty magazine reloads by itself";
    // The reload began roughly 0.2 s before the release, so this tap comes about 0.7 s into its 1
    // s. The 0.6 s after it carry the reload past its end.
    r.seconds(0.5);
    r.tap("Fire1");
    EXPECT_EQ(w.ammo, 0) << "no shot during the reload";
    r.seconds(0.6);
    EXPECT_FALSE(w.reloading);
    EXPECT_EQ(w.ammo, 3);
    // The reload moved three of the four reserve rounds into the magazine.
    EXPECT_EQ(w.reserve, 1);

    // A half-empty magazine reloads on the button, taking only what it lacks.
    Range q;
    shooter::Weapon& v = *q.inventory->weapon_in_slot(0);
    v.magazine_size = 10;
    v.ammo = 4;
    v.reserve = 20;
    v.reload_time = 0.5f;
    q.start();
    q.tap("Reload");
    EXPECT_TRUE(v.reloading);
    q.seconds(0.6);
    // The magazine lacked 10 - 4 = 6 rounds, so the reserve drops from 20 to 14.
    EXPECT_EQ(v.ammo, 10);
    EXPECT_EQ(v.reserve, 14);
    q.tap("Reload");
    EXPECT_FALSE(v.reloading) << "a full magazine needs no reload";
}

TEST(ShooterWeapon, EmptyWithNoReserveDoesNotFire) {
    Range r;
    shooter::Weapon& w = *r.inventory->weapon_in_slot(0);
    w.ammo = 0;
    w.reserve = 0;
    shooter::PracticeTarget& t = r.target({0, kBodyLine, 5});
    r.start();
    r.seconds(0.5);
    r.tap("Fire1");
    EXPECT_EQ(t.hits, 0);
    // With no reserve to draw on, the automatic reload must not start either.
    EXPECT_FALSE(w.reloading);
}

// With the shared automatic-fire flag the weapon shoots by itself at a living target under
// the crosshair, and stops once it is down.
TEST(ShooterWeapon, AutomaticFireShootsWhatTheCrosshairRestsOn) {
    Range r;
    shooter::Weapon& w = *r.inventory->weapon_in_slot(0);
    // Three hits of 40 bring down 100 hit points, as two leave 20. At 4 shots a second that takes
    // about half a second, so the 2 s below leave time for extra shots if firing did not stop.
    w.damage = 40;
    w.fire_rate = 4;
    shooter::PracticeTarget& t = r.target({0, kBodyLine, 8}, 100);
    r.start();
    r.seconds(1);
    EXPECT_EQ(t.hits, 0) << "off: nothing fires";
    shooter::Weapon::auto_fire = true;
    r.seconds(2);
    EXPECT_EQ(t.hits, 3);
    EXPECT_FALSE(t.alive());
    EXPECT_EQ(w.ammo, w.magazine_size - 3) << "no shots at a downed target";

    // Nothing under the crosshair: nothing fires.
    Range empty;
    empty.start();
    // The flag is shared by all weapons; setting it again keeps this half independent of what a
    // new Range does to it.
    shooter::Weapon::auto_fire = true;
    empty.seconds(1);
    EXPECT_EQ(empty.inventory->weapon_in_slot(0)->ammo, empty.inventory->weapon_in_slot(0)->magazine_size);
}

TEST(ShooterWeapon, ExplosionsHurtEverythingInTheirRadius) {
    Range r;
    shooter::Weapon& w = *r.inventory->weapon_in_slot(0);
    w.explosive = true;
    w.explosion_radius = 3.0f;
    w.damage = 100;
    shooter::PracticeTarget& near = r.target({0, kBodyLine, 10}, 500);
    // The shot bursts at the near target. This one stands about 2.06 m from it, inside the 3 m
    // radius, and the next stands 8 m away, outside it. Their 500 hit points let them survive the
    // blast.
    shooter::PracticeTarget& side = r.target({2, kBodyLine, 10.5f}, 500);
    shooter::PracticeTarget& far = r.target({8, kBodyLine, 10}, 500);
    r.start();
    r.seconds(0.5);
    r.tap("Fire1");
    EXPECT_EQ(near.hits, 1);
    EXPECT_EQ(side.hits, 1);
    EXPECT_EQ(far.hits, 0);
    EXPECT_TRUE(near.last_explosion);
    EXPECT_GT(near.last_damage, side.last_damage) << "less damage further from the burst";
}

// The tap starts a swing at either distance. The strike is decided when the 0.25 s delay runs out,
// so 1.2 m is hit and 3 m is not.
TEST(ShooterWeapon, KnifeStrikesAfterItsSwingAndOnlyUpClose) {
    for (float distance : {1.2f, 3.0f}) {
        SCOPED_TRACE(distance);
        Range r;
        shooter::Weapon& k = *r.inventory->weapon_in_slot(0);
        k.melee = true;
        k.damage = 50;
        k.melee_range = 1.8f;
        k.melee_swing_time = 0.25f;
        shooter::PracticeTarget& t = r.target({0, kBodyLine, distance}, 200);
        r.start();
        r.seconds(0.5);
        r.tap("Fire1");
        EXPECT_GT(k.melee_swing_delay, 0.0f);
        EXPECT_EQ(t.hits, 0) << "the swing has not landed yet";
        r.seconds(0.3);
        EXPECT_FLOAT_EQ(k.melee_swing_delay, 0.0f);
        EXPECT_EQ(t.hits, distance < 1.8f ? 1 : 0);
    }
}

TEST(ShooterInventory, SelectsOwnedWeaponsByIndexAndInTurn) {
    Range r(4);
    // With slot 2 not owned, stepping forward goes 0, 1, 3 and back to 0.
    r.inventory->weapon_in_slot(2)->owned = false;
    r.start();
    EXPECT_EQ(r.inventory->current, 0);
    EXPECT_FALSE(r.inventory->select_weapon(2)) << "not owned";
    EXPECT_FALSE(r.inventory->select_weapon(7)) << "no such slot";
    EXPECT_TRUE(r.inventory->select_next(1));
    // Arriving at 1 also shows that the two refused selections left the current slot at 0.
    EXPECT_EQ(r.inventory->current, 1);
    EXPECT_TRUE(r.inventory->select_next(1));
    EXPECT_EQ(r.inventory->current, 3) << "skips the weapon not owned";
    EXPECT_TRUE(r.inventory->select_next(1));
    EXPECT_EQ(r.inventory->current, 0) << "wraps";
    EXPECT_TRUE(r.inventory->select_next(-1));
    EXPECT_EQ(r.inventory->current, 3);
    // Only the selected weapon's object stays active, and the switch stamps the time from which
    // readiness is counted.
    EXPECT_TRUE(r.inventory->weaponOrder[3]->active_self());
    EXPECT_FALSE(r.inventory->weaponOrder[0]->active_self());
    EXPECT_FLOAT_EQ(r.inventory->weapon_switch_time, r.now());
    // Emptied first, so that the refill to max_reserve has something to do.
    r.inventory->weapon_in_slot(1)->reserve = 0;
    r.inventory->give_all_weapons_and_ammo();
    EXPECT_TRUE(r.inventory->weapon_in_slot(2)->owned);
    EXPECT_EQ(r.inventory->weapon_in_slot(1)->reserve, r.inventory->weapon_in_slot(1)->max_reserve);
}

} // namespace

namespace {

// A grenade thrown at the feet bursts after its fuse and hurts the thrower too, from where
// it lay; one thrown far away hurts the target it lands by.
TEST(ShooterGrenade, ThrowFlightAndBurst) {
    Range r;
    r.start();
    r.look->pitch = -70.0f; // at our own feet
    r.step();
    const int before = r.inventory->grenades;
    r.tap("Grenade");
    // The grenade is taken from the stock at the press, while the throw is still under way; it is
    // in flight only once the throw has ended.
    EXPECT_EQ(r.inventory->grenades, before - 1);
    EXPECT_TRUE(r.inventory->offhand_throw_active);
    r.seconds(0.5);
    EXPECT_FALSE(r.inventory->offhand_throw_active);
    EXPECT_TRUE(r.inventory->grenade_in_flight);
    // Together with the half second above, this outlasts both the throw and the fuse.
    r.seconds(2.2);
    EXPECT_FALSE(r.inventory->grenade_in_flight);
    EXPECT_LT(r.controller->hit_points, 100.0f);
    EXPECT_TRUE(r.controller->last_hit_directed) << "the pain fade can point at the burst";
}

} // namespace
