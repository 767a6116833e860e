/*
 * Places the main camera each frame from the player's position, either at the eyes or on an orbit
 * behind the shoulder. on_frame copies walker, body and weapon state, lets the toggle and the
 * scope choose the mode, then FollowPoint computes camPos, which the pass for the current mode
 * turns into transforms of the camera and its parent pivot. tpState tells each pass whether the
 * other ran before it, so the hand-over of mouse look and gun sway happens once per switch. The
 * landing dip runs last and goes to the iron sights, not to the camera.
 */
#include "camera/CameraControl.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/animator.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/camera_animation.h"
#include "platform/shooter/gun_sway.h"
#include "platform/shooter/iron_sights.h"
#include "platform/shooter/mouse_look.h"
#include "platform/shooter/player_controller.h"
#include "platform/shooter/player_input.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/third_person_body.h"
#include "platform/shooter/weapon.h"
#include "platform/shooter/weapon_inventory.h"
#include "platform/shooter/world_recenter.h"

using engine::Quat;
using engine::Vec3;

// Registers the configuration fields and thirdPersonActive by name. The remaining state is found
// on the first frame or rebuilt while running.
IRONCONVOY_COMPONENT(CameraControl) {
    type.field("playerObj", &CameraControl::playerObj)
        .field("allowThirdPerson", &CameraControl::allowThirdPerson)
        .field("allowFirstPerson", &CameraControl::allowFirstPerson)
        .field("returnSpeedAmt", &CameraControl::returnSpeedAmt)
        .field("landTime", &CameraControl::landTime)
        .field("landAmt", &CameraControl::landAmt)
        .field("camSmoothSpeed", &CameraControl::camSmoothSpeed)
        .field("offset", &CameraControl::offset)
        .field("minZoom", &CameraControl::minZoom)
        .field("maxZoom", &CameraControl::maxZoom)
        .field("verticalMin", &CameraControl::verticalMin)
        .field("verticalMax", &CameraControl::verticalMax)
        .field("sphereSizeTpCol", &CameraControl::sphereSizeTpCol)
        .field("rayTestPadding", &CameraControl::rayTestPadding)
        .field("fpZoomHeadHeight", &CameraControl::fpZoomHeadHeight)
        .field("tpModeSwitchZoomDist", &CameraControl::tpModeSwitchZoomDist)
        .field("clipMask", &CameraControl::clipMask)
        .field("thirdPersonActive", &CameraControl::thirdPersonActive);
}

// Wraps before it clamps, so with limits -25..85 an angle of 370 gives 10, but 350 gives 85 and
// not -10. With limits of -360..360 the clamp has no effect and only the wrap remains.
float CameraControl::ClampAngle(float angle, float min, float max) {
    return std::clamp(std::fmod(angle, 360.0f), min, max);
}

// Sweeps a sphere over the wanted zoomDistance, not the current distance, so the result is a
// correction to add to the zoom. With a zoom of 6.5 and a wall at 4.0 it returns 4.0 - 6.5 - 0.5 =
// -3.0, which leaves the camera half a metre in front of the wall.
float CameraControl::AdjustLineOfSight(Vec3 target, Vec3 dir) {
    physics::RaycastHit hit;
    if (zoomDistance <= 0.0f || dir.sqr_length() < 1e-8f) return 0.0f;
    if (!physics::sphere_cast(target, sphereSizeTpCol, dir.normalized(), zoomDistance, hit, static_cast<std::uint32_t>(clipMask)) || !hit.object)
        return 0.0f;
    // Objects with these tags do not pull the camera in when the sweep hits them.
    if (hit.object->compare_tag("Usable") || hit.object->compare_tag("NoHitMark")) return 0.0f;
    return hit.distance - zoomDistance + rayTestPadding;
}

// Needs playerObj; without it started_ stays false and on_frame does nothing. The components are
// optional, and later code tests each one before use.
void CameraControl::on_first_frame() {
    myTransform = &transform();
    mainCameraTransform = &transform();
    engine::SceneObject* player = playerObj.get();
    if (!player) {
        engine::log_error("CameraControl on \"" + object().name() + "\": playerObj is not set; the camera stays put");
        return;
    }
    playerObjTransform = &player->transform();
    controllerComponent = player->get_component<shooter::PlayerController>();
    // Must come before the weapon lookups below, which search the object stored here.
    if (controllerComponent) weaponObj = controllerComponent->weapon_root;
    if (engine::Transform* pivot = transform().parent()) {
        lookComponent = pivot->object().get_component<shooter::MouseLook>();
        animsComponent = pivot->object().get_component<shooter::CameraAnimation>();
    }
    if (engine::SceneObject* w = weaponObj.get()) {
        swayComponent = w->get_component<shooter::GunSway>();
        weaponsComponent = w->get_component<shooter::WeaponInventory>();
    }
    walkerComponent = player->get_component<shooter::PlayerWalker>();
    sightsComponent = player->get_component<shooter::IronSights>();
    InputComponent = player->get_component<shooter::PlayerInput>();
    recenterComponent = player->get_component<shooter::WorldRecenter>();
    AnimatorComponent = object().get_component<anim::Animator>();
    // A body that was assigned beforehand is kept.
    if (!characterComponent) characterComponent = player->get_component<shooter::ThirdPersonBody>();
    offsetAmt = offset;
    currentDistance = 0.0f;
    zoomDistance = 0.0f;
    // Starting at the player, with the eye height already at its target, keeps the first frames
    // from gliding in from the default (1, 1, 1) and from zero height.
    tempLerpPos = targetPos = playerObjTransform->position();
    if (const shooter::PlayerWalker* w = walkerComponent.get()) dampOrg = w->eye_height_target;
    started_ = true;
}

bool CameraControl::zoomed() const {
    const shooter::PlayerController* pc = controllerComponent.get();
    return pc && pc->zoomed;
}

// The moment on the game clock from which the weapon counts as drawn: a switch at 12.0 with a
// ready_time of 0.6 gives 12.6. A missing inventory or weapon adds 0.
float CameraControl::readyTime() const {
    const shooter::WeaponInventory* inv = weaponsComponent.get();
    return (inv ? inv->weapon_switch_time : 0.0f) + (weaponComponent ? weaponComponent->ready_time : 0.0f);
}

// tpPressState means the current press is already used up. It is set when the press itself entered
// third person, so letting go of that same press does not count as a tap and leave again.
void CameraControl::ToggleInput(float now, float dt) {
    const shooter::PlayerInput* in = InputComponent.get();
    if (!allowThirdPerson || !in) return;
    const shooter::InputRoles& r = in->roles();
    if (r.camera_toggle_pressed) {
        tpPressTime = now;
        tpPressState = false;
        if (!thirdPersonActive) {
            thirdPersonActive = true;
            tpPressState = true; // the press itself entered third person
        }
    }
    if (!r.camera_toggle_held) {
        // The tap window is 30 frames long, about 0.5 s at 60 frames per second. This branch runs
        // on every frame the button is up, and setting tpPressState below makes a tap count once.
        if (now < tpPressTime + 30.0f * dt && !tpPressState) {
            if (!thirdPersonActive) thirdPersonActive = true;
            else if (allowFirstPerson && !tpSwitching) tpSwitching = true;
        }
        rotating = false;
        // If the player was standing still during the orbit, the view keeps its direction and the
        // player will turn to it. If they were moving, rotated stays set and ThirdPersonPass
        // returns the yaw to the pivot's heading.
        if (idleRotating) rotated = false;
        tpPressState = true;
    }
    if (r.camera_toggle_held && now > tpPressTime + 0.2f && !zoomed()) rotating = true;
}

// tpScopeState remembers that third person was only set aside for the zoom, so ending the zoom
// brings it back. A player who was in first person already stays there.
void CameraControl::ScopeHandling(float now) {
    if (!weaponComponent || !weaponComponent->first_person_zoom_in_third_person) {
        tpScopeState = false;
        return;
    }
    if (zoomed() && thirdPersonActive && now > readyTime()) {
        tpScopeState = true;
        thirdPersonActive = false;
    }
    if (tpScopeState && !zoomed()) {
        thirdPersonActive = true;
        tpScopeState = false;
    }
}

// Sets camPos, which both passes read. The horizontal follow, the eye height and the stance offset
// are smoothed separately, so each has its own speed.
void CameraControl::FollowPoint(float now, float dt, float smooth_dt) {
    const shooter::PlayerWalker* walker = walkerComponent.get();
    const Vec3 player_pos = playerObjTransform->position();
    targetPos = player_pos;
    if (!thirdPersonActive && walker) targetPos += playerObjTransform->right() * walker->lean_pos;

    float s = lerpSpeedAmt;
    const shooter::WorldRecenter* recenter = recenterComponent.get();
    if (recenter && now < recenter->recenter_time + 0.1f * engine::time().time_scale()) {
        // After a world recenter the smoothed point jumps along with the player; otherwise the
        // camera would sweep across the whole shift.
        tempLerpPos = player_pos;
    } else if (now < movingTime + 0.75f) {
        // For 0.75 s after a teleport the camera sticks to the player. The smooth time then grows
        // from 0 by dt per frame, reaching 0.075 after 0.075 s, so smoothing fades back in.
        lerpSpeedAmt = 0.0f;
        s = 0.0f;
    } else {
        const engine::Transform* parent = playerObjTransform->parent();
        const engine::SceneObject* main = walker ? walker->main_object.get() : nullptr;
        const bool removed = controllerComponent && controllerComponent->template_root_removed;
        // The player is in the normal place under the walker's main object, or without a parent if
        // there is no main object or the template root was removed. Under any other parent the
        // smooth time heads for 0.01, so the camera hardly trails.
        const bool normal_place = (main && parent == &main->transform()) || (removed && !parent) || (!main && !parent);
        lerpSpeedAmt = engine::move_towards(lerpSpeedAmt, normal_place ? camSmoothSpeed : 0.01f, dt);
        s = lerpSpeedAmt;
    }
    // A zero smooth time means "be there now", which the smoothing spells as its shortest time.
    if (s <= 0.0f) {
        tempLerpPos = targetPos;
        // Drops the old velocity so that it cannot push the camera once smoothing resumes.
        dampVel = {};
    } else {
        tempLerpPos = engine::smooth_damp(tempLerpPos, targetPos, dampVel, s, smooth_dt);
    }
    if (walker) dampOrg = engine::smooth_damp(dampOrg, walker->eye_height_target, dampVelocity, walker->eye_damp_time, smooth_dt);

    // Stance shift for third person. With offset.y at 0.35, moving while crouched raises the view
    // by 0.175 and lying prone lowers it by 0.245.
    float c = 0.0f;
    if (walker) {
        if (walker->crouched && walker->moving) c = offsetAmt.y * 0.5f;
        else if (walker->prone) c = offsetAmt.y * -0.7f;
        else if (walker->swimming && zoomed()) c = offsetAmt.y * -0.3f;
    }
    stancePosAmt = engine::lerp(stancePosAmt, c, 4.0f * dt);

    if (thirdPersonActive) {
        camPos = tempLerpPos + playerObjTransform->up() * stancePosAmt;
    } else {
        engine::Vec2 anim{};
        engine::Vec2 bob{};
        if (const shooter::CameraAnimation* a = animsComponent.get()) anim = a->position_anim;
        if (const shooter::IronSights* sights = sightsComponent.get()) bob = sights->cam_pos_bob;
        // Eye height is added here for first person only; ThirdPersonPass adds its own height from
        // offsetAmt.y.
        camPos = tempLerpPos + playerObjTransform->right() * (anim.x * bob.x) + Vec3{0, dampOrg + anim.y * bob.y, 0};
    }
}

void CameraControl::ThirdPersonPass(float now, float smooth_dt) {
    shooter::MouseLook* look = lookComponent.get();
    engine::Transform* pivot = transform().parent();
    if (!look || !pivot) return;
    const shooter::PlayerWalker* walker = walkerComponent.get();
    const float time_scale = engine::time().time_scale();
    // Runs once on entry. The camera starts 0.45 m out (0.3 m when sprinting) and eases back
    // towards 65% of maxZoom, 6.5 m by default, so it pulls out of the head instead of jumping.
    if (!tpState) {
        look->player_moved_time = now;
        look->yaw = pivot->euler_angles().y;
        camRotation = pivot->rotation();
        currentDistance = 0.0f;
        smoothedDistance = tpModeSwitchZoomDist - (walker && walker->sprinting ? 0.35f : 0.2f);
        zoomDistance = 0.65f * maxZoom;
        if (shooter::GunSway* sway = swayComponent.get()) sway->set_enabled(false);
        tpState = true;
    }
    // Gun sway is off in this mode, so the weapon is turned with the camera here.
    if (engine::SceneObject* w = weaponObj.get()) w->transform().set_rotation(transform().rotation());
    look->third_person = true;

    horizontal = look->yaw;
    vertical = ClampAngle(look->pitch + look->pitch_recoil, verticalMin, verticalMax);
    horizontal = ClampAngle(horizontal, -360.0f, 360.0f);
    smoothedDistance = engine::lerp(smoothedDistance, zoomDistance, 9.0f * smooth_dt);
    targetPos2 = camPos + playerObjTransform->up() * (offsetAmt.y * 1.25f);
    // Dividing by the time scale keeps turning equally quick in slow motion. At 60 frames per
    // second the share is 0.35 per frame, and at half speed the halved dt and the divisor cancel
    // out.
    camRotation = engine::slerp(camRotation, Quat::euler(-vertical, horizontal, 0.0f), smooth_dt * 0.35f * 60.0f / time_scale);
    // The sideways part is divided by the distance because the final placement multiplies by it:
    // 0.45 / 4.5 = 0.1, and 0.1 * 4.5 = 0.45 again, so the shoulder offset stays the same at every
    // zoom. At distance 0 the last direction is kept.
    if (smoothedDistance != 0.0f)
        direction = camRotation * (Vec3::back() - Vec3::right() * (offsetAmt.x / smoothedDistance));

    // Leaving third person: the zoom shrinks towards 0.65 m and the mode flips below 0.85 m. From
    // 6.5 m that takes about a third of a second. FirstPersonPass takes over on the next frame.
    if (tpSwitching) {
        offsetAmt.x = engine::lerp(offsetAmt.x, 0.0f, 6.0f * smooth_dt);
        offsetAmt.y = engine::lerp(offsetAmt.y, fpZoomHeadHeight, 6.0f * smooth_dt);
        zoomDistance = tpModeSwitchZoomDist;
        currentDistance = engine::smooth_damp(currentDistance, 0.0f, distanceVelocity, 0.075f, smooth_dt);
        if (smoothedDistance < tpModeSwitchZoomDist + 0.2f) {
            currentDistance = smoothedDistance = targetDistance = zoomDistance = 0.0f;
            if (shooter::ThirdPersonBody* body = characterComponent.get()) body->first_person_switch_time = now;
            thirdPersonActive = false;
            tpSwitching = false;
        }
    } else {
        targetDistance = AdjustLineOfSight(targetPos2, direction);
        // Moving out is eased, but moving in is capped. For a wall at 4.0 with a zoom of 6.5 the
        // target is -3.0 and the cap -2.5, so the camera is at the wall at once and then eases to
        // 3.5 instead of staying behind it.
        currentDistance = std::min(targetDistance + 0.5f,
                                   engine::smooth_damp(currentDistance, targetDistance, distanceVelocity, 0.15f, smooth_dt));
        offsetAmt = engine::Vec2{engine::lerp(offsetAmt.x, offset.x, 6.0f * smooth_dt),
                                 engine::lerp(offsetAmt.y, offset.y, 6.0f * smooth_dt)};
        if (zoomed()) {
            if (!zoomState) {
                // Saved on the first zoomed frame only; later frames would save minZoom and lose
                // the distance to return to.
                previousZoomDist = zoomDistance;
                zoomState = true;
            }
            if (now > readyTime() && weaponComponent && weaponComponent->melee_swing_delay == 0.0f) zoomDistance = minZoom;
        } else {
            if (zoomState) {
                zoomDistance = previousZoomDist;
                zoomState = false;
            }
            // The zoom axis works only while orbiting; an axis value of 0.1 brings the camera 0.5
            // m closer.
            if (rotating && InputComponent)
                zoomDistance = std::clamp(zoomDistance - 5.0f * InputComponent->roles().zoom_axis, minZoom, maxZoom);
        }
    }

    // Who turns: an acting player turns the pivot (and the body with it); an idle one is
    // orbited by the camera alone.
    static const shooter::InputRoles kNone{};
    const shooter::InputRoles& r = InputComponent ? InputComponent->roles() : kNone;
    const shooter::WeaponInventory* inv = weaponsComponent.get();
    const bool moving_input = r.move.x != 0.0f || r.move.y != 0.0f;
    // Holding the orbit button overrides every other reason, so a player can run or shoot one way
    // while looking another.
    const bool acting = !rotating && (moving_input || r.fire_held || r.grenade_held || r.melee_pressed ||
                                      (weaponComponent && now < weaponComponent->release_timer + 0.1f) ||
                                      (inv && inv->offhand_throw_active) || constantLooking || zoomed());
    engine::Transform* placed = nullptr;
    if (acting) {
        if (!angleState) {
            if (rotated) {
                look->yaw = pivot->euler_angles().y;
                rotated = false;
            }
            // While idle the camera moved on its own. Putting it back onto the pivot once lets it
            // ride along as a child when only the pivot is placed below.
            transform().set_position_and_rotation(pivot->position(), pivot->rotation());
            angleState = true;
        }
        idleRotating = false;
        look->idle_rotate = false;
        pivot->set_rotation(camRotation);
        placed = pivot;
    } else {
        if (angleState) {
            pivot->set_rotation(transform().rotation());
            angleState = false;
        }
        if (rotating && moving_input) {
            rotated = true;
            idleRotating = false;
        } else {
            idleRotating = true;
        }
        look->idle_rotate = true;
        transform().set_rotation(camRotation);
        placed = &transform();
    }
    // currentDistance is the wall correction, normally 0 or negative, and smoothedDistance the
    // zoom, so their sum is the real distance.
    placed->set_position(camPos + direction * (currentDistance + smoothedDistance) +
                         playerObjTransform->up() * offsetAmt.y);
    if (walker && !walker->moving)
        if (shooter::IronSights* sights = sightsComponent.get()) sights->side = sights->raise = 0.0f;
}

void CameraControl::FirstPersonPass(float now, float dt) {
    shooter::MouseLook* look = lookComponent.get();
    engine::Transform* pivot = transform().parent();
    if (!pivot) return;
    // Runs once after third person and hands the orbit angles to the pivot and mouse look, so the
    // view direction carries over.
    if (tpState) {
        if (look) {
            look->player_moved_time = now;
            look->set_enabled(false);
        }
        pivot->set_rotation(Quat::euler(-vertical, horizontal, 0.0f));
        transform().set_rotation(pivot->rotation());
        if (look) {
            look->set_enabled(true);
            look->yaw = horizontal;
            look->pitch = vertical;
            look->horizontal_delta = 0.0f;
            // vertical already includes the pitch recoil. A pitch of 10 with a recoil of 2 becomes
            // a pitch of 12 with none; keeping the recoil would count it twice.
            look->pitch_recoil = look->yaw_recoil = 0.0f;
            look->original_rotation = look->yaw_rotation = look->pitch_rotation = Quat::identity();
        }
        if (shooter::GunSway* sway = swayComponent.get()) {
            sway->set_enabled(true);
            sway->local_raise = sway->local_side = 0.0f;
        }
        tpState = false;
    }
    pivot->set_position(camPos);
    // The third-person orbit may have left the camera away from its pivot, so it is placed as
    // well.
    transform().set_position(camPos);
    if (look) look->third_person = false;

    const shooter::IronSights* sights = sightsComponent.get();
    const shooter::PlayerWalker* walker = walkerComponent.get();
    const float time_scale = engine::time().time_scale();
    // In the first second after a load the high rate removes leftover tilt almost at once, about
    // half of it per frame at 60 frames per second.
    if (engine::time().time_since_scene_load() < 1.0) returnSpeedAmt = 32.0f;
    else if (sights) returnSpeedAmt = viewUnderwater ? sights->roll_return_speed_water : sights->roll_return_speed;

    if (sights) {
        if (walker && walker->sprinting) {
            rollAmt = sights->strafe_roll_sprint;
            // At normal speed this is 0, so looking around while sprinting adds no roll.
            lookRollAmt = (1.0f - time_scale) * -1000.0f * sights->look_roll_slow_motion;
        } else {
            rollAmt = sights->strafe_roll_walk;
            if (!viewUnderwater && time_scale < 1.0f)
                lookRollAmt = (1.0f - time_scale) * -500.0f * sights->look_roll_slow_motion;
            else
                lookRollAmt = -100.0f * (viewUnderwater ? sights->look_roll_swim : sights->look_roll);
        }
    }

    // Pulls the camera back to level before this frame's angles are added. Return and roll input
    // both scale with dt * returnSpeedAmt, so a steady lean_amount of 1 settles near 3 degrees of
    // roll at any frame rate.
    transform().set_local_rotation(engine::slerp(transform().local_rotation(), Quat::identity(), dt * returnSpeedAmt));
    // The full share applies up to 75 frames per second and less above, 0.5 at 150, so the
    // per-frame additions do not pile up faster at high frame rates.
    deltaAmt = engine::clamp01(75.0f * dt);

    const Vec3 e = transform().local_euler_angles();
    Vec3 a{}, b{};
    if (const shooter::CameraAnimation* anims = animsComponent.get()) a = anims->angle_anim;
    if (sights) b = sights->cam_angle_bob;
    const Vec3 c = CameraAnglesAnim;
    const float r = returnSpeedAmt;
    const float lean = walker ? walker->lean_amount : 0.0f;
    const float strafe = walker ? walker->strafe_input : 0.0f;
    const float side = sights ? sights->side : 0.0f;
    // The axes cross over here: the y parts of the animation and bob drive pitch, the x parts yaw.
    const float pitch = e.x - a.y * b.y * deltaAmt + deltaAmt * c.x;
    const float yaw = e.y - a.x * b.x * deltaAmt + deltaAmt * c.y;
    const float roll = e.z - a.z * b.z * deltaAmt + deltaAmt * c.z - 3.0f * lean * dt * r - strafe * rollAmt * dt * r -
                       side * lookRollAmt * dt * r;
    tempCamAngles = Quat::euler(pitch, yaw, roll);
    transform().set_local_rotation(tempCamAngles);
}

void CameraControl::LandingDip(float now, float dt) {
    const shooter::PlayerWalker* walker = walkerComponent.get();
    const bool grounded = !walker || (walker->falling_distance < 1.25f && !walker->jumping);
    if (grounded && !landState) {
        landStartTime = now;
        landState = true;
    } else if (!grounded && landState && now > landStartTime + landTime) {
        landState = false;
    }
    if (now < landStartTime + landTime) {
        // Capping the step at 0.1 s keeps one long frame from pushing the dip too deep.
        const float step = landAmt * std::min(0.1f, dt);
        landValue += now < landStartTime + landTime * 0.5f ? -step : step;
    } else {
        landValue = 0.0f;
    }
    gunDown = landValue * (zoomed() ? 0.1f : 0.3f);
    // Held at 0 just after a teleport, so arriving does not look like a landing.
    if (shooter::IronSights* sights = sightsComponent.get()) sights->jump_amount = now > movingTime + 0.75f ? gunDown : 0.0f;
}

void CameraControl::on_frame() {
    if (!started_ || !playerObjTransform) return;
    const engine::Time& t = engine::time();
    const float now = static_cast<float>(t.time());
    const float dt = t.delta_time();
    const float smooth_dt = t.smooth_delta_time();

    // What the platform writes for us.
    if (const shooter::PlayerWalker* w = walkerComponent.get()) {
        movingTime = w->moved_time;
        viewUnderwater = w->view_underwater;
    }
    if (const shooter::ThirdPersonBody* body = characterComponent.get()) constantLooking = body->constant_looking;
    // Fetched anew each frame because the pointer is plain and the current weapon can change.
    weaponComponent = weaponsComponent ? weaponsComponent->current_weapon() : nullptr;

    // A paused game skips the camera passes, which divide by the time scale and smooth over dt.
    // The camera then stays where it is.
    const bool running = t.time_scale() > 0.0f && dt > 0.0f && smooth_dt > 0.0f && now > 0.0f;
    if (running) {
        ToggleInput(now, dt);
        ScopeHandling(now);
        // Once the animation on layer 0 is over, its last angles are cleared; otherwise
        // FirstPersonPass would go on adding them every frame.
        if (const anim::Animator* a = AnimatorComponent.get())
            if (a->get_current_state_info(0).normalized_time > 0.99f) CameraAnglesAnim = {};
        FollowPoint(now, dt, smooth_dt);
        // The mode is tested after the toggle and scope steps, so a change made there shows in the
        // same frame.
        if (thirdPersonActive) ThirdPersonPass(now, smooth_dt);
        else FirstPersonPass(now, dt);
    }
    LandingDip(now, dt);
}
