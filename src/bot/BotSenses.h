#pragma once
// What the bot knows of the game each frame, read as a player would see it: where it
// stands and looks (the player object tagged "Player" and the main camera), its gun and
// ammunition, the enemies still standing (every living Damageable that is not the player's
// own: range targets now, the soldiers' damage receivers as well), and where the level
// wants it to go (its finish point, once a level names one through `finish_point_source`).

#include <functional>
#include <optional>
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
};

class BotSenses {
public:
    // Where the current level's finish point is, if it has one (the level code sets this).
    static std::function<std::optional<engine::Vec3>()>& finish_point_source();

    // Looks again; false when there is no player to play (menus, loading).
    bool update(engine::Engine& engine);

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

    // The living enemies, nearest first.
    const std::vector<Enemy>& enemies() const { return enemies_; }
    std::optional<engine::Vec3> finish_point() const;
    // Nothing but `target` (or its parts) between the eye and `point`.
    bool clear_shot(engine::Vec3 point, const engine::SceneObject& target) const;

private:
    engine::SceneObject* player_ = nullptr;
    shooter::PlayerController* controller_ = nullptr;
    shooter::PlayerWalker* walker_ = nullptr;
    shooter::PlayerInput* input_ = nullptr;
    shooter::MouseLook* look_ = nullptr;
    shooter::WeaponInventory* inventory_ = nullptr;
    render::Camera* camera_ = nullptr;
    std::vector<Enemy> enemies_;
};

} // namespace bot
