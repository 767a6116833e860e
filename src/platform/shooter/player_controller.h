#pragma once
// The player on foot: health, hunger and thirst, the pause menu, the use action and the
// flags the camera rig and the NPCs read. Sits on the player's object (tag "Player", body
// capsule on layer 8) beside the PlayerWalker and the PlayerInput.
//
// While hit points are 0 or below the game is told every frame (game_hooks().player_dead,
// which the game turns into GameLoose(0)) and the health bar is hidden.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}

namespace shooter {

class PauseMenu;
class PlayerInput;

class PlayerController : public engine::Component {
public:
    // ---- health ----
    float hit_points = 100.0f;     // 0 or below: dead
    float max_hit_points = 100.0f; // healing stops here
    bool invulnerable = false;     // hits are ignored (the pause menu's test switch)

    // ---- hunger and thirst (points rise with time; at the maximum they cost health) ----
    bool use_hunger = false;
    bool use_thirst = false;
    float hunger_points = 0.0f;
    float thirst_points = 0.0f;
    float max_hunger_points = 100.0f;
    float max_thirst_points = 100.0f;
    float hunger_rate = 0.5f;     // points per second while switched on
    float thirst_rate = 0.7f;     // points per second while switched on
    float starving_damage = 1.0f; // hit points per second at either maximum
    // Adds `amount` (negative: eat or drink) and clamps to 0..maximum.
    void update_hunger(float amount);
    void update_thirst(float amount);

    // ---- pause ----
    bool paused = false;
    bool menu_displayed = false;
    float restore_time_scale = 1.0f;      // what the menu sets when it resumes
    engine::Ref<PauseMenu> pause_menu; // enabled on "Pause"; it disables itself
    // Leaves the pause: the time scale from before it, the sound on, the flags clear (the
    // menu calls this when it closes; without a menu a second "Pause" does).
    void resume();
    // Reloads the active scene (the game marks the retry through its hook first).
    void restart_map();

    // ---- what the camera rig, weapons and NPCs read ----
    bool zoomed = false;                          // aiming down the sights (written by the inventory)
    engine::Ref<engine::SceneObject> weapon_root; // the object carrying the WeaponInventory
    // The player object was lifted out of its template root (it then has no parent when in
    // its normal place, rather than the walker's main object).
    bool template_root_removed = false;
    engine::Ref<engine::SceneObject> health_bar;      // hidden once the player is dead
    engine::Ref<engine::SceneObject> level_load_fade; // the full-screen fade image at a level's start

    // ---- use ----
    float use_distance = 2.5f; // metres ahead of the eyes
    std::uint32_t use_mask = 0xffffffffu & ~(1u << 8); // never the player's own body

    // ---- the last hit (pain fade, hit direction) ----
    float last_hit_time = -100.0f;      // scaled clock
    engine::Vec3 last_hit_from{};        // world position of the attacker
    bool last_hit_directed = false;      // the last hit had an attacker (a direction to show)
    float last_hit_amount = 0.0f;

    // Loses `amount` hit points unless invulnerable or already dead. `attacker` may be empty
    // (a fall, a fire); explosions hurt whoever stands in them, shooter or not.
    void take_damage(float amount, engine::Ref<engine::SceneObject> attacker, bool explosion);
    // Gains hit points up to the maximum (pick-ups); false when already full or dead.
    bool heal(float amount);
    bool dead() const { return hit_points <= 0.0f; }

    // Casts the use ray and calls the first Usable it meets; true when something answered.
    bool use();

    void on_first_frame() override;
    void on_frame() override;

private:
    engine::Ref<PlayerInput> input_;
};

} // namespace shooter
