/*
 * Builds a playable scene in code, with no scene file. The constructor clears shared input and
 * weapon state, then makes the floor, the player, the camera chain and the weapon root, and wires
 * their components together through plain pointers. A test then adds weapons or targets, calls
 * start() and steps frames while holding scripted buttons. Weapons hang under the weapon root,
 * which hangs under the camera and its pivot, so turning the pivot turns the guns too.
 */
#include "shooter/range_fixture.h"

#include "platform/audio/audio_listener.h"
#include "platform/device/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/physics/character_controller.h"
#include "platform/render/camera.h"

namespace rangetest {

Range::Range(int weapons) {
    // Process-wide state a test before this one may have left behind (tests share one
    // process when run from the executable): the input, the screen, the shared
    // automatic-fire flag and a paused listener all change what a shot or a frame does.
    input::reset_input();
    device::reset_screen();
    shooter::Weapon::auto_fire = false;
    audio::set_listener_paused(false);
    engine.add_system(&input_system);
    floor(100);

    engine::SceneObject& root = object("PlayerRoot");
    player = &object("Player");
    player->set_tag("Player");
    player->set_layer(shooter::layers::kPlayer);
    player->transform().set_parent(&root.transform(), false);
    body = player->add_component<physics::CharacterController>();
    body->radius = 0.35f;
    body->center = {0, 0.9f, 0};
    input = player->add_component<shooter::PlayerInput>();
    controller = player->add_component<shooter::PlayerController>();
    walker = player->add_component<shooter::PlayerWalker>();
    walker->main_object = &root;
    sights = player->add_component<shooter::IronSights>();

    pivot = &object("CameraPivot");
    look = pivot->add_component<shooter::MouseLook>();
    look->input = input;
    pivot->add_component<shooter::CameraAnimation>()->walker = walker;
    // Set here and not beside the walker's other fields because the look component exists only
    // once the pivot does.
    walker->look = look;
    camera = &object("Main Camera");
    camera->set_tag("MainCamera");
    camera->transform().set_parent(&pivot->transform(), false);
    camera->add_component<render::Camera>();

    weapon_root = &object("WeaponRoot");
    weapon_root->transform().set_parent(&camera->transform(), false);
    inventory = weapon_root->add_component<shooter::WeaponInventory>();
    inventory->player = player;
    inventory->look = look;
    inventory->aim_origin = camera;
    weapon_root->add_component<shooter::GunSway>()->look = look;
    controller->weapon_root = weapon_root;

    rig = camera->add_component<CameraControl>();
    rig->playerObj = player;
    rig->offset = {-0.5f, 1.45f};
    rig->fpZoomHeadHeight = 1.6f;
    // Comes last because add_weapon() uses weapon_root and inventory. With weapons = 0 the
    // inventory starts empty.
    for (int i = 0; i < weapons; ++i) add_weapon("Rifle");
}

Range::~Range() {
    input::reset_input();
    // input_system is a member of this class and is destroyed before the base class's engine, so
    // the engine must let go of it here or keep a dangling pointer.
    engine.remove_system(&input_system);
    shooter::Weapon::auto_fire = false;
}

shooter::Weapon& Range::add_weapon(const char* name) {
    engine::SceneObject& o = object(name);
    o.transform().set_parent(&weapon_root->transform(), false);
    auto* w = o.add_component<shooter::Weapon>();
    w->display_name = name;
    w->owned = true;
    // 0.25 s is exactly 16 frames of 1/64 s.
    w->ready_time = 0.25f;
    w->hip_spread = w->aim_spread = w->spread_per_shot = 0.0f; // tests aim exactly
    w->recoil_pitch = w->recoil_yaw = 0.0f;
    // The slot is the position in this list, so the order of calls decides it: after Range(1), the
    // next weapon added lands in slot 1.
    inventory->weaponOrder.emplace_back(&o);
    return *w;
}

shooter::PracticeTarget& Range::target(engine::Vec3 position, float hit_points) {
    engine::SceneObject& t = object("Target");
    t.transform().set_position(position);
    auto* pt = t.add_component<shooter::PracticeTarget>();
    pt->hit_points = pt->max_hit_points = hit_points;
    box("TargetBody", {0, 1.15f, 0}, {0.6f, 0.9f, 0.2f}, shooter::layers::kNpc, &t);
    engine::SceneObject& head = object("TargetHead");
    head.set_layer(shooter::layers::kHead);
    head.transform().set_parent(&t.transform(), false);
    // Relative to the feet: with the 0.17 radius the head spans heights 1.61 to 1.95.
    head.transform().set_local_position({0, 1.78f, 0});
    head.add_component<physics::SphereCollider>()->radius = 0.17f;
    return *pt;
}

// Moves the clock on by 3/64 s, so now() is no longer at its starting value when the test's own
// steps begin.
void Range::start() { step(3); }

} // namespace rangetest
