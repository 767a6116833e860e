/*
 * Poses the held weapon and sets the camera's field of view each frame, with zoom_blend as the
 * shared measure of how far the aim has come. The blend follows the player controller's zoomed
 * flag, and the sway, the bob, the hip angles and the view width are then scaled by it, so it has
 * to be updated first. Turn deltas come from the inventory's MouseLook and the stride from
 * CameraAnimation. A missing source simply adds no movement.
 */
#include "platform/shooter/iron_sights.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/shooter/camera_animation.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"

namespace shooter {

IRONCONVOY_COMPONENT(IronSights) {
    type.field("cam_pos_bob", &IronSights::cam_pos_bob)
        .field("cam_angle_bob", &IronSights::cam_angle_bob)
        .field("roll_return_speed", &IronSights::roll_return_speed)
        .field("roll_return_speed_water", &IronSights::roll_return_speed_water)
        .field("strafe_roll_walk", &IronSights::strafe_roll_walk)
        .field("strafe_roll_sprint", &IronSights::strafe_roll_sprint)
        .field("look_roll", &IronSights::look_roll)
        .field("look_roll_swim", &IronSights::look_roll_swim)
        .field("look_roll_slow_motion", &IronSights::look_roll_slow_motion)
        .field("weapon_pivot", &IronSights::weapon_pivot)
        .field("hip_offset", &IronSights::hip_offset)
        .field("hip_angles", &IronSights::hip_angles)
        .field("zoom_speed", &IronSights::zoom_speed)
        .field("sway_amount", &IronSights::sway_amount)
        .field("bob_amount", &IronSights::bob_amount)
        .field("default_fov", &IronSights::default_fov);
}

void IronSights::on_first_frame() {
    controller_ = object().get_component<PlayerController>();
    walker_ = object().get_component<PlayerWalker>();
    anims_ = engine::find_component<CameraAnimation>();
    camera_ = render::Camera::main();
    if (PlayerController* pc = controller_.get())
        if (engine::SceneObject* root = pc->weapon_root.get()) inventory_ = root->get_component<WeaponInventory>();
}

void IronSights::on_frame() {
    const float dt = engine::time().delta_time();
    if (dt <= 0.0f) return;
    const PlayerController* pc = controller_.get();
    const WeaponInventory* inv = inventory_.get();
    const Weapon* w = inv ? inv->current_weapon() : nullptr;
    const bool zoomed = pc && pc->zoomed;
    // Moves at a fixed rate rather than easing: at zoom_speed 9 the full way from hip to sights
    // takes about 0.11 seconds.
    zoom_blend = engine::move_towards(zoom_blend, zoomed ? 1.0f : 0.0f, zoom_speed * dt);

    // Sway: the weapon lags behind a turn of the view, less on the sights.
    float turn_x = 0.0f, turn_y = 0.0f;
    if (inv)
        if (const MouseLook* l = inv->look.get()) {
            turn_x = l->horizontal_delta;
            turn_y = l->vertical_delta;
        }
    // On the sights a fifth of the sway remains. With sway_amount 0.004, a 10 degree turn in one
    // frame asks for 0.04 m at the hip but 0.008 m when fully zoomed.
    const float sway = sway_amount * (1.0f - 0.8f * zoom_blend);
    // The cap at 1 keeps a frame longer than 0.1 seconds from overshooting the sway target.
    const float follow = std::min(1.0f, 10.0f * dt);
    side = engine::lerp(side, std::clamp(-turn_x * sway, -0.05f, 0.05f), follow);
    raise = engine::lerp(raise, std::clamp(-turn_y * sway, -0.04f, 0.04f), follow);

    // Without a pivot the frame ends here, so the field of view keeps its last value too.
    engine::SceneObject* pivot = weapon_pivot.get();
    if (!pivot) return;
    engine::Vec2 bob{};
    if (const CameraAnimation* a = anims_.get()) bob = a->position_anim * (bob_amount * (1.0f - 0.85f * zoom_blend));
    // With no weapon both ends of the blend are the hip offset, so the pivot stays there whatever
    // zoom_blend is.
    const engine::Vec3 sights = w ? w->sight_offset : hip_offset;
    const engine::Vec3 base = engine::lerp(hip_offset, sights, zoom_blend);
    const PlayerWalker* walker = walker_.get();
    // Running: the weapon drops and turns aside.
    const float run = walker && walker->sprinting ? 1.0f : 0.0f;
    pivot->transform().set_local_position(base + engine::Vec3{side + bob.x, raise + bob.y + jump_amount - 0.06f * run, 0});
    // Through a scope the picture is the scope's: the rifle itself is out of sight.
    const bool scoped = w && w->first_person_zoom_in_third_person && zoom_blend > 0.95f;
    // Zero scale hides the model while its object stays active. The 0.95 threshold keeps the rifle
    // visible until the move to the eye is nearly done.
    pivot->transform().set_local_scale(scoped ? engine::Vec3{} : engine::Vec3::one());
    pivot->transform().set_local_rotation(
        engine::Quat::euler(hip_angles * (1.0f - zoom_blend) + engine::Vec3{8.0f, -20.0f, 10.0f} * run));

    if (render::Camera* cam = camera_.get()) {
        // Halfway through the zoom, a default of 65 degrees and a zoom_fov of 25 give 45.
        const float target = w ? engine::lerp(default_fov, w->zoom_fov, zoom_blend) : default_fov;
        cam->field_of_view = target;
    }
}

} // namespace shooter
