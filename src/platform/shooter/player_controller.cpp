/*
 * Holds the player's condition and turns button presses into pausing and using things. Damage,
 * healing and hunger all change hit_points, and dead() is derived from it, so there is no separate
 * death flag to keep in step. Each frame on_frame deals with death first, then hunger and thirst,
 * then input; a dead player therefore gets no further than the first step. Pausing stores the
 * running time scale, which resume puts back, while restart_map sets the clock to normal speed
 * before it loads the scene again.
 */
#include "platform/shooter/player_controller.h"

#include <algorithm>

#include "platform/audio/audio_listener.h"
#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/physics_system.h"
#include "platform/render/camera.h"
#include "platform/shooter/game_hooks.h"
#include "platform/shooter/pause_menu.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/usable.h"

namespace shooter {

IRONCONVOY_COMPONENT(PlayerController) {
    type.field("hit_points", &PlayerController::hit_points)
        .field("max_hit_points", &PlayerController::max_hit_points)
        .field("invulnerable", &PlayerController::invulnerable)
        .field("use_hunger", &PlayerController::use_hunger)
        .field("use_thirst", &PlayerController::use_thirst)
        .field("hunger_points", &PlayerController::hunger_points)
        .field("thirst_points", &PlayerController::thirst_points)
        .field("max_hunger_points", &PlayerController::max_hunger_points)
        .field("max_thirst_points", &PlayerController::max_thirst_points)
        .field("hunger_rate", &PlayerController::hunger_rate)
        .field("thirst_rate", &PlayerController::thirst_rate)
        .field("starving_damage", &PlayerController::starving_damage)
        .field("pause_menu", &PlayerController::pause_menu)
        .field("weapon_root", &PlayerController::weapon_root)
        .field("template_root_removed", &PlayerController::template_root_removed)
        .field("health_bar", &PlayerController::health_bar)
        .field("level_load_fade", &PlayerController::level_load_fade)
        .field("use_distance", &PlayerController::use_distance)
        .method("restart_map", &PlayerController::restart_map)
        .method("resume", &PlayerController::resume);
}

void PlayerController::update_hunger(float amount) {
    // Clamping at both ends keeps a large meal from going below zero and lets the starving test
    // rely on reaching the exact maximum. At 0.5 points per second, 0 to 100 takes 200 seconds.
    hunger_points = std::clamp(hunger_points + amount, 0.0f, max_hunger_points);
}

void PlayerController::update_thirst(float amount) {
    thirst_points = std::clamp(thirst_points + amount, 0.0f, max_thirst_points);
}

void PlayerController::restart_map() {
    if (game_hooks().map_restarting) game_hooks().map_restarting();
    // Uses 1 rather than restore_time_scale, so a retry does not inherit slow motion from the
    // moment of the pause.
    engine::time().set_time_scale(1.0f);
    audio::set_listener_paused(false);
    paused = false;
    menu_displayed = false;
    engine::Engine& e = engine::current_engine();
    e.load_scene(e.active_scene().name());
}

void PlayerController::resume() {
    // Only the flags, the clock and the sound are handled here; the menu component has to disable
    // itself.
    paused = menu_displayed = false;
    engine::time().set_time_scale(restore_time_scale);
    audio::set_listener_paused(false);
}

void PlayerController::take_damage(float amount, engine::Ref<engine::SceneObject> attacker, bool explosion) {
    (void)explosion; // the player is hurt by every explosion alike
    // The amount must be positive, so a negative one cannot heal past the maximum by this route.
    if (invulnerable || dead() || amount <= 0.0f) return;
    // Not clamped: a hit of 120 on 100 points leaves -20, which dead() accepts as well as 0.
    hit_points -= amount;
    last_hit_time = static_cast<float>(engine::time().time());
    last_hit_amount = amount;
    last_hit_directed = static_cast<bool>(attacker);
    // Without an attacker the old position stays, so read last_hit_directed before trusting
    // last_hit_from.
    if (attacker) last_hit_from = attacker->transform().position();
}

bool PlayerController::heal(float amount) {
    // The false result tells the caller that nothing was used. At 90 of 100 points, healing 35
    // gives 100 and returns true.
    if (dead() || hit_points >= max_hit_points) return false;
    hit_points = std::min(max_hit_points, hit_points + amount);
    return true;
}

bool PlayerController::use() {
    render::Camera* camera = render::Camera::main();
    // Aims from the main camera, or from the player's own transform when there is none.
    const engine::Transform& eye = camera ? camera->transform() : transform();
    physics::RaycastHit hit;
    if (!physics::raycast(eye.position(), eye.forward(), use_distance, hit, use_mask) || !hit.object) return false;
    // The collider that was hit may be a child of the usable object, so the search goes up through
    // the parents. Only the nearest hit is looked at: a wall in front blocks the use.
    Usable* usable = hit.object->get_component_in_parent<Usable>();
    if (!usable || !usable->active_and_enabled()) return false;
    usable->on_use(*this);
    return true;
}

void PlayerController::on_first_frame() { input_ = object().get_component<PlayerInput>(); }

void PlayerController::on_frame() {
    if (dead()) {
        if (engine::SceneObject* bar = health_bar.get(); bar && bar->active_self()) bar->set_active(false);
        // Called on every frame of being dead, so the hook has to cope with repeated calls.
        if (game_hooks().player_dead) game_hooks().player_dead();
        return;
    }
    const float dt = engine::time().delta_time();
    if (use_hunger) update_hunger(hunger_rate * dt);
    if (use_thirst) update_thirst(thirst_rate * dt);
    const bool starving = (use_hunger && hunger_points >= max_hunger_points) ||
                          (use_thirst && thirst_points >= max_thirst_points);
    // Works on hit_points directly, not through take_damage, so the record of the last hit stays
    // unchanged. Being both hungry and thirsty costs no more than one of them.
    if (starving && !invulnerable) hit_points -= starving_damage * dt;

    PlayerInput* in = input_.get();
    // Without a PlayerInput, hunger and thirst still run but pausing and using do not.
    if (!in) return;
    // Paused: the frame callbacks still run, so the second press can resume.
    const InputRoles& r = in->roles();
    // The else below matters: resume clears paused, and a second separate test would pause again
    // on the same press. With a menu set, a press while paused does nothing here.
    if (r.pause_pressed && paused && !pause_menu) {
        resume(); // no menu in this scene: a second press resumes
    } else if (r.pause_pressed && !paused) {
        paused = true;
        menu_displayed = true;
        // Saved before the clock is stopped. A game running at 0.5 resumes at 0.5, while one
        // already at 0 resumes at 1 so that it cannot stay frozen.
        restore_time_scale = engine::time().time_scale() > 0.0f ? engine::time().time_scale() : 1.0f;
        engine::time().set_time_scale(0.0f);
        audio::set_listener_paused(true);
        if (PauseMenu* menu = pause_menu.get()) menu->set_enabled(true);
    }
    if (r.use_pressed && !paused) use();
}

} // namespace shooter
