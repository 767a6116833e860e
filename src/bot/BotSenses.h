#pragma once
// What the bot knows of the game each frame, read as a player would see it: where it
// stands and looks (the player object tagged "Player" and the main camera), its gun and
// ammunition, the enemies still standing (every living Damageable that is not the player's
// own: range targets, and the soldiers of the other side, told apart by the soldier's side
// as the kit's NpcAgent holds it, with the friends who turned on the player), where its
// friends stand, the health pick-ups and boxes of rounds lying about, and what the level shows
// (its number, the current finish point, the vehicle it gives, the result) through
// `level_source`, which the game fills (BotGameLink) so that nothing here reads game code.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace engine {
class Engine;
class SceneObject;
}
namespace render {
class Camera;
}
namespace shooter {
class MouseLook;
class PlayerController;
class PlayerInput;
class PlayerWalker;
class Weapon;
class WeaponInventory;
}

namespace bot {

struct Enemy {
    engine::SceneObject* object = nullptr;
    engine::Vec3 feet{};
    engine::Vec3 body{};       // the middle of its body collider (or its origin, lifted)
    engine::Vec3 head{};       // the middle of its head collider, when it has one
    bool has_head = false;
    float body_radius = 0.25f; // m, what the aim may be off and still hit
    float head_radius = 0.12f;
    int side = 0;              // the soldier's faction (1 the player's); 0 for a range target
};

// A vehicle the level gives the player, as he sees it.
struct VehicleView {
    engine::Vec3 door{};      // where a player stands to get in
    float reach = 3.0f;       // m from the door at which the use press gets him in
    engine::Vec3 position{};  // of the body
    float yaw = 0.0f;         // degrees its nose points, from +Z towards +X
    float speed_kmh = 0.0f;
    float max_leave_speed_kmh = 12.0f;
    bool driving = false;     // the player is at its wheel
};

// What the level shows: which one, how it stands, where it wants the player.
struct LevelView {
    enum class State { Playing, Won, Lost };
    int number = 0;
    State state = State::Playing; // Won or Lost once the result panel is up
    std::optional<engine::Vec3> finish; // the current objective's finish point, while one is up
    int objectives_left = 0;
    int kills = 0, head_shots = 0; // the level's own count
    int coin_balance = 0;
    std::vector<VehicleView> vehicles;
};

class BotSenses {
public:
    // What the running level shows, if a level runs (the game sets this; empty elsewhere).
    static std::function<std::optional<LevelView>(engine::Engine&)>& level_source();

    // Looks again; false when there is no player on foot to play (menus, loading, driving).
    bool update(engine::Engine& engine);
    const std::optional<LevelView>& level() const { return level_; }

    engine::SceneObject* player() const { return player_; }
    shooter::PlayerController* controller() const { return controller_; }
    shooter::PlayerWalker* walker() const { return walker_; }
    shooter::WeaponInventory* inventory() const { return inventory_; }
    const shooter::Weapon* weapon() const;

    engine::Vec3 feet() const;
    engine::Vec3 eye() const;
    // Where the view points, degrees: yaw from +Z towards +X, pitch up positive.
    float view_yaw() const;
    float view_pitch() const;
    // Degrees the view turns per unit of look axis in one frame.
    float degrees_per_look_unit() const;

    float health() const;
    float max_health() const;

    // The living enemies, nearest first.
    const std::vector<Enemy>& enemies() const { return enemies_; }
    // Health pick-ups not yet taken, nearest first.
    const std::vector<engine::Vec3>& health_pickups() const { return health_pickups_; }
    // Boxes of rounds not yet taken (for the gun in hand), nearest first.
    const std::vector<engine::Vec3>& ammo_pickups() const { return ammo_pickups_; }
    std::optional<engine::Vec3> finish_point() const;
    // Nothing but `target` (or its parts) between the eye and `point`.
    bool clear_shot(engine::Vec3 point, const engine::SceneObject& target) const;
    // The same from anywhere (a stand it might walk to).
    static bool clear_line(engine::Vec3 from, engine::Vec3 point, const engine::SceneObject& target);
    // Another living enemy between the eye and `point`, if one is.
    const Enemy* enemy_in_the_way(engine::Vec3 point, const engine::SceneObject& target) const;
    // The feet of a friendly soldier within `margin` m of the line from the eye to `point`
    // (or a little beyond it): a round that strays would hurt him, and one hurt badly turns
    // on the player.
    std::optional<engine::Vec3> friend_near_line(engine::Vec3 point, float margin) const;
    // Nothing of the world or its cover between `eye` and `point` (bodies do not hide).
    static bool open_view(engine::Vec3 eye, engine::Vec3 point);
    // The name of what stands between the eye and `point`, for the log ("nothing" if clear).
    std::string in_the_way(engine::Vec3 point, const engine::SceneObject& target) const;

private:
    void look_for_enemies(engine::Engine& engine, engine::Vec3 at); // nearest to `at` first
    engine::SceneObject* player_ = nullptr;
    shooter::PlayerController* controller_ = nullptr;
    shooter::PlayerWalker* walker_ = nullptr;
    shooter::PlayerInput* input_ = nullptr;
    shooter::MouseLook* look_ = nullptr;
    shooter::WeaponInventory* inventory_ = nullptr;
    render::Camera* camera_ = nullptr;
    std::vector<Enemy> enemies_;
    std::vector<engine::Vec3> health_pickups_;
    std::vector<engine::Vec3> ammo_pickups_;
    std::vector<engine::Vec3> friends_; // the feet of the friendly soldiers
    std::optional<LevelView> level_;
};

} // namespace bot
