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
        enginetest::World w;
        engine::SceneObject& attacker = w.object("enemy");
        attacker.transform().set_position({3, 0, 4});
        auto* p = w.object("player").add_component<PlayerController>();
        p->invulnerable = c.invulnerable;
        p->hit_points = c.start;
        p->take_damage(c.amount, &attacker, false);
        EXPECT_FLOAT_EQ(p->hit_points, c.expected);
        if (c.expected < c.start) {
            EXPECT_EQ(p->last_hit_from, (engine::Vec3{3, 0, 4}));
        }
    }
}

// The player's death tells the game every frame and hides the health bar; the game's hook
// turns it into GameLoose(0), which marks the level lost.
TEST(ShooterPlayerController, DeathCallsGameLooseEveryFrame) {
    GameManager::ResetForTests();
    enginetest::World w;
    engine::SceneObject& bar = w.object("HealthBar");
    auto* p = w.object("player").add_component<PlayerController>();
    p->health_bar = &bar;
    w.frame();
    EXPECT_FALSE(GameManager::Instance().GameStatus.has_value());

    int calls = 0;
    auto installed = shooter::game_hooks().player_dead;
    shooter::game_hooks().player_dead = [&] {
        ++calls;
        installed();
    };
    p->take_damage(150, nullptr, true);
    w.frames(3);
    EXPECT_EQ(calls, 3);
    EXPECT_FALSE(bar.active_self());
    EXPECT_EQ(GameManager::Instance().GameStatus, std::optional<std::string>("Loose"));
    shooter::game_hooks().player_dead = installed;
    GameManager::ResetForTests();
}

} // namespace
