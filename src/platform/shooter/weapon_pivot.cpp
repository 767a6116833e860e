#include "platform/shooter/weapon_pivot.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_controller.h"

namespace shooter {

IRONCONVOY_COMPONENT(WeaponPivot) {
    type.field("dead_zone_zooming", &WeaponPivot::dead_zone_zooming)
        .field("dead_zone_degrees", &WeaponPivot::dead_zone_degrees)
        .field("look", &WeaponPivot::look)
        .field("controller", &WeaponPivot::controller)
        .method("toggle_dead_zone", &WeaponPivot::toggle_dead_zone);
}

bool WeaponPivot::toggle_dead_zone() {
    dead_zone_zooming = !dead_zone_zooming;
    free_aim = {};
    return dead_zone_zooming;
}

void WeaponPivot::on_first_frame() {
    if (!look) look = engine::find_component<MouseLook>();
    if (!controller) controller = engine::find_component<PlayerController>();
}

// After the frame's look and sights: the view already turned by the look's delta; inside
// the zone we take that turn back and give it to the gun instead.
void WeaponPivot::on_after_frame() {
    MouseLook* l = look.get();
    const PlayerController* pc = controller.get();
    const bool active = dead_zone_zooming && l && pc && pc->zoomed && !l->third_person;
    if (!active) {
        free_aim = free_aim * (1.0f - std::min(1.0f, 10.0f * engine::time().delta_time()));
    } else {
        const engine::Vec2 wanted = free_aim + engine::Vec2{l->horizontal_delta, l->vertical_delta};
        const engine::Vec2 kept{std::clamp(wanted.x, -dead_zone_degrees, dead_zone_degrees),
                                std::clamp(wanted.y, -dead_zone_degrees, dead_zone_degrees)};
        // What stays inside the zone is taken back from the view.
        l->yaw -= kept.x - free_aim.x;
        l->pitch -= kept.y - free_aim.y;
        free_aim = kept;
    }
    transform().set_local_rotation(engine::Quat::euler(-free_aim.y, free_aim.x, 0.0f) * engine::Quat::identity());
}

} // namespace shooter
