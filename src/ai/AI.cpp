// Start-up and spawning of a soldier, and the small operations the other parts share.

#include "ai/AI.h"

#include "camera/CameraControl.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/audio_system.h"
#include "platform/audio/clip_library.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/colliders.h"
#include "platform/render/camera.h"
#include "platform/shooter/npc_attack.h"
#include "platform/shooter/npc_damage.h"
#include "platform/shooter/npc_registry.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/waypoint_group.h"
#include "platform/shooter/weapon_inventory.h"

// Each string is separate from the member it is paired with: renaming a C++ member leaves the
// registered name alone, while changing a string, even the spelling of HuntigOn, changes the name
// a lookup must use.
IRONCONVOY_COMPONENT(AI) {
    type.field("randomSpawnChance", &AI::randomSpawnChance)
        .field("runSpeed", &AI::runSpeed)
        .field("walkSpeed", &AI::walkSpeed)
        .field("idleYaw", &AI::idleYaw)
        .field("movingYaw", &AI::movingYaw)
        .field("factionNum", &AI::factionNum)
        .field("ignoreFriendlyFire", &AI::ignoreFriendlyFire)
        .field("huntPlayer", &AI::huntPlayer)
        .field("patrolOnce", &AI::patrolOnce)
        .field("walkOnPatrol", &AI::walkOnPatrol)
        .field("waypointGroup", &AI::waypointGroup)
        .field("firstWaypoint", &AI::firstWaypoint)
        .field("standWatch", &AI::standWatch)
        .field("followPlayer", &AI::followPlayer)
        .field("followOnUse", &AI::followOnUse)
        .field("leadPlayer", &AI::leadPlayer)
        .field("pickNextDestDist", &AI::pickNextDestDist)
        .field("vocalVol", &AI::vocalVol)
        .field("stayFx1", &AI::stayFx1)
        .field("stayFx2", &AI::stayFx2)
        .field("followFx1", &AI::followFx1)
        .field("followFx2", &AI::followFx2)
        .field("moveToFx1", &AI::moveToFx1)
        .field("moveToFx2", &AI::moveToFx2)
        .field("jokeFx", &AI::jokeFx)
        .field("jokeFx2", &AI::jokeFx2)
        .field("jokeActivate", &AI::jokeActivate)
        .field("tauntSnds", &AI::tauntSnds)
        .field("cancelAttackTaunt", &AI::cancelAttackTaunt)
        .field("tauntDelay", &AI::tauntDelay)
        .field("tauntChance", &AI::tauntChance)
        .field("tauntVol", &AI::tauntVol)
        .field("alertSnds", &AI::alertSnds)
        .field("alertVol", &AI::alertVol)
        .field("footSteps", &AI::footSteps)
        .field("footStepVol", &AI::footStepVol)
        .field("walkStepTime", &AI::walkStepTime)
        .field("runStepTime", &AI::runStepTime)
        .field("shootRange", &AI::shootRange)
        .field("attackRange", &AI::attackRange)
        .field("listenRange", &AI::listenRange)
        .field("shotDuration", &AI::shotDuration)
        .field("sneakRangeMod", &AI::sneakRangeMod)
        .field("shootAngle", &AI::shootAngle)
        .field("delayShootTime", &AI::delayShootTime)
        .field("eyeHeight", &AI::eyeHeight)
        .field("drawDebugGizmos", &AI::drawDebugGizmos)
        .field("objectWithAnims", &AI::objectWithAnims)
        .field("label", &AI::label)
        .method("HuntigOn", &AI::HuntigOn)
        .method("ChangeFaction", &AI::ChangeFaction)
        .method("CommandNPC", &AI::CommandNPC);
}

namespace {

float now_seconds() { return static_cast<float>(engine::time().time()); }

// Footsteps and speech each get a source of their own, so they have separate volumes and one does
// not have to interrupt the other. The sound is fully spatial and fades linearly, with 10 units as
// the far limit.
audio::AudioSource* add_source(engine::SceneObject& o, float volume) {
    auto* s = o.add_component<audio::AudioSource>();
    s->spatial_blend = 1.0f;
    s->pitch = 1.0f;
    s->doppler_level = 0.0f;
    s->bypass_effects = s->bypass_listener_effects = s->bypass_reverb_zones = true;
    s->max_distance = 10.0f;
    s->rolloff = audio::Rolloff::Linear;
    s->play_on_awake = false;
    s->volume = volume;
    return s;
}

// Found when the soldier starts and handed to the device at once: a line may be spoken at
// any moment, and its first upload would otherwise land in the middle of a fight.
audio::ClipHandle clip_of(const engine::AssetPath& path) {
    // An empty path means that no sound is configured. The result is null for it, so whoever plays
    // a clip has to check first.
    if (path.empty()) return nullptr;
    audio::ClipHandle clip = audio::find_clip(path);
    if (clip) audio::AudioSystem::prepare_clip(*clip);
    return clip;
}

// Paths without a clip are skipped, so the result holds no nulls but may be shorter than the path
// list, and its indices need not match. Three paths with the second missing give two clips.
// Clearing first keeps a repeated enable from doubling the entries.
void clips_of(const std::vector<engine::AssetPath>& paths, std::vector<audio::ClipHandle>& out) {
    out.clear();
    for (const auto& p : paths)
        if (audio::ClipHandle c = clip_of(p)) out.push_back(std::move(c));
}

} // namespace

void AI::on_enabled() {
    myTransform = &transform();
    upVec = engine::Vec3::up();
    // The place SpawnNPC sends a soldier on watch back to; for a patrol it is replaced by the
    // first waypoint.
    startPosition = transform().position();
    timeout = 0.0f;
    attackedTime = -16.0f;
    joke1_ = clip_of(jokeFx);
    joke2_ = clip_of(jokeFx2);
    // Puts the last joke two clip lengths before time zero: a clip of 3 s gives -6. Without a
    // first joke clip the field is left as it was.
    if (joke1_) jokePlaying = -2.0f * static_cast<float>(joke1_->length());
    collisionState = false;

    footstepsFx = engine::Ref<audio::AudioSource>(add_source(object(), footStepVol));
    vocalFx = engine::Ref<audio::AudioSource>(add_source(object(), vocalVol));
    clips_of(tauntSnds, taunt_clips_);
    clips_of(alertSnds, alert_clips_);
    clips_of(footSteps, footstep_clips_);
    stay1_ = clip_of(stayFx1);
    stay2_ = clip_of(stayFx2);
    follow1_ = clip_of(followFx1);
    follow2_ = clip_of(followFx2);

    // Layers that block sight: default, world, cover, terrain and vehicles.
    searchMask = (1u << 0) | (1u << 10) | (1u << 11) | (1u << 13) | (1u << 20);

    // SpawnNPC compares this with the soldier's own object: only a separate model object gets the
    // yaw routine.
    if (!objectWithAnims) objectWithAnims = engine::Ref<engine::SceneObject>(&object());
    // The model may keep its animator on a child of its own (the rig's holder).
    AnimatorComponent = engine::Ref<anim::Animator>(objectWithAnims->get_component_in_children<anim::Animator>(true));

    // The player is the object tagged "Player" (the camera rig's playerObj is that object
    // once the level has placed it; a scene with vehicles may point the rig elsewhere).
    playerObj = engine::Ref<engine::SceneObject>(shooter::npc_player());
    // The rig is asked only when the tag lookup found nothing, because it may point at something
    // other than the player. If both fail, playerObj stays empty and on_first_frame looks once
    // more.
    if (!playerObj)
        if (render::Camera* cam = render::Camera::main())
            if (CameraControl* rig = cam->object().get_component<CameraControl>()) playerObj = rig->playerObj;
    playerTransform = playerObj ? &playerObj->transform() : nullptr;
    walkerComponent = engine::Ref<shooter::PlayerWalker>(playerObj ? playerObj->get_component<shooter::PlayerWalker>() : nullptr);
    shooter::WeaponInventory* inventory = nullptr;
    if (render::Camera* cam = render::Camera::main())
        if (CameraControl* rig = cam->object().get_component<CameraControl>(); rig && rig->weaponObj)
            inventory = rig->weaponObj->get_component_in_children<shooter::WeaponInventory>(true);
    // The weapon object of the camera rig is preferred; the search for any inventory is the
    // fallback when there is no main camera, rig, weapon object or inventory beneath it.
    if (!inventory) inventory = engine::find_component<shooter::WeaponInventory>();
    weaponsComponent = engine::Ref<shooter::WeaponInventory>(inventory);
    attackComponent = engine::Ref<shooter::NpcAttack>(object().get_component<shooter::NpcAttack>());
    damageComponent = engine::Ref<shooter::NpcDamage>(object().get_component<shooter::NpcDamage>());
    // Emptied first, since on_enabled can run more than once and would otherwise list the same
    // colliders again.
    colliders.clear();
    for (physics::Collider* c : object().get_components_in_children<physics::Collider>(true)) colliders.emplace_back(c);
    // Copied before SpawnNPC can raise attackRange to 2048 for a hunter, so this copy still holds
    // the range from before that change.
    attackRangeAmt = attackRange;
    // Has to follow the animator lookup above; earlier, the state would be stored but not passed
    // on to the animator.
    set_anim_state(0);

    // With spawned already set, enabling only gathers the references; no routine starts until
    // StartSpawn is called.
    if (!spawned) StartSpawn();
}

void AI::on_first_frame() {
    // The manager is found by its object name, so renaming that object leaves the soldiers
    // unregistered. A missing manager is tolerated.
    NPCMgrObj = engine::Ref<engine::SceneObject>(engine::find("NPC Manager"));
    registryComponent = engine::Ref<shooter::NpcRegistry>(NPCMgrObj ? NPCMgrObj->get_component<shooter::NpcRegistry>() : nullptr);
    if (shooter::NpcRegistry* r = registryComponent.get()) r->add(*this);
    // Second chance for a player who was not there when the soldier was enabled. The transform and
    // walker are derived from the player and must be refreshed together with it.
    if (!playerObj) {
        playerObj = engine::Ref<engine::SceneObject>(shooter::npc_player());
        playerTransform = playerObj ? &playerObj->transform() : nullptr;
        walkerComponent = engine::Ref<shooter::PlayerWalker>(playerObj ? playerObj->get_component<shooter::PlayerWalker>() : nullptr);
    }
    agent = engine::Ref<nav::NavAgent>(object().get_component<nav::NavAgent>());
    // The chance is that of staying. With 0.3 a draw of 0.5 removes the soldier; with 0.7 the same
    // draw keeps it.
    if (engine::random().value() > randomSpawnChance) object().destroy();
}

// Brings the soldier to a clean start, whatever it was doing. Routines are stopped first, and then
// the flags are reset by hand, because a stopped routine no longer gets to clear its own.
void AI::StartSpawn() {
    stop_all_routines();
    // Must be false before start_workers, which otherwise returns at once and leaves the soldier
    // without its attack, shooting and turning routines.
    workers_running_ = false;
    attack_running_ = attack_requested_ = shot_requested_ = rotate_requested_ = false;
    attackFinished = true;
    turning = false;
    start_workers();
    start_routine(SpawnNPC());
}

void AI::start_workers() {
    // Keeps a single copy of each worker; a second set would act on the same request flags.
    if (workers_running_) return;
    workers_running_ = true;
    start_routine(AttackTarget());
    start_routine(Shoot());
    start_routine(RotateTowards());
}

// The agent is halted and loses its path before it is disabled, so no old destination is left when
// SpawnNPC enables it again. Stopping all routines also cancels a SpawnNPC still in its opening
// wait.
void AI::StopForDeath() {
    if (nav::NavAgent* a = agent.get()) {
        a->is_stopped = true;
        a->reset_path();
        a->set_enabled(false);
    }
    stop_all_routines();
    workers_running_ = false;
    attack_running_ = false;
    stepInterval = -1.0f;
    set_anim_state(0);
    // Whoever fights this soldier drops it at their next pass.
    set_enabled(false);
}

// Runs once per spawn: gets the agent onto the navmesh, then chooses one role in fixed order,
// hunting before patrol before standing watch. The huntPlayer flag is read after the wait, so a
// change made within the first 0.1 s still counts.
engine::Routine AI::SpawnNPC() {
    co_await engine::wait_seconds(0.1f);
    agent = engine::Ref<nav::NavAgent>(object().get_component<nav::NavAgent>());
    nav::NavAgent* a = agent.get();
    if (a) {
        // The off and on pair restarts the agent and also undoes the disabling done by
        // StopForDeath. It comes before the navmesh test, which needs an enabled agent.
        a->set_enabled(false);
        a->set_enabled(true);
        a->speed = runSpeed;
        a->acceleration = 60.0f;
    }
    // An agent not yet on the mesh gets one more frame before the spawn is given up.
    if (!a || !a->is_on_navmesh()) co_await engine::next_frame();
    if (!a || !a->is_on_navmesh()) {
        // Makes state_name report the problem. Leaving here means no footsteps, no patrol and no
        // watch until StartSpawn runs again.
        navmeshMissing = true;
        engine::log_info("<color=red>NPC can't find Navmesh:</color> Please bake Navmesh for this scene or reposition NPC "
                         "closer to navmesh.");
        co_return;
    }
    navmeshMissing = false;
    spawnTime = now_seconds();
    start_routine(PlayFootSteps());
    if (objectWithAnims.get() != &object()) start_routine(UpdateModelYaw());

    if (huntPlayer) {
        // A hunter is put in faction 2 whatever the scene configured, and takes the player as its
        // target without having seen them.
        factionNum = 2;
        target = playerObj;
        targetEyeHeight = player_eye_height();
        if (engine::SceneObject* t = target.get())
            lastVisibleTargetPosition = t->transform().position() + t->transform().up() * targetEyeHeight;
        attackRange = 2048.0f;
        // Only asks for the attack; the AttackTarget worker started by StartSpawn carries it out.
        request_attack();
        speedAmt = runSpeed;
        if (playerTransform) TravelToPoint(playerTransform->position());
        co_return;
    }
    shooter::WaypointGroup* route = waypointGroup.get();
    // Waypoints are numbered from 1 in the settings and from 0 in the group: firstWaypoint 3 reads
    // index 2.
    engine::SceneObject* first = route ? route->at(firstWaypoint - 1) : nullptr;
    if (!standWatch && first) {
        curWayPoint = engine::Ref<engine::SceneObject>(first);
        speedAmt = runSpeed;
        // The first waypoint becomes the soldier's home position in place of the spot where it was
        // enabled.
        startPosition = first->transform().position();
        TravelToPoint(startPosition);
        start_routine(Patrol());
        co_return;
    }
    // A route without the asked-for waypoint stands watch rather than failing.
    if (!standWatch && route && !first)
        engine::log_warning("AI " + object().name() + ": route has no waypoint " + std::to_string(firstWaypoint) +
                            "; standing watch");
    // Reached with standWatch set, without a route, or with a route lacking the waypoint; the
    // soldier then holds the position recorded in on_enabled.
    TravelToPoint(startPosition);
    start_routine(StandWatch());
}

// Sets the flags only. The hunt set-up, with its faction, target and range, is done by SpawnNPC,
// which reads huntPlayer once per spawn.
void AI::HuntigOn() {
    huntPlayer = true;
    standWatch = false;
}

void AI::ChangeFaction(int factionChange) {
    // The old target was chosen under the old faction and may be on the soldier's new side, so it
    // is dropped.
    target = {};
    factionNum = factionChange;
}

// animInit is true only between the first and the second call; animInitialized stays true from the
// first call on, so each later call ends in the else branch.
void AI::InitializeAnim() {
    if (!animInit && !animInitialized) {
        animInit = true;
        animInitialized = true;
    } else {
        animInit = false;
    }
}

void AI::set_anim_state(int state) {
    // Remembered even without an animator, so the state can still be read back.
    anim_state_ = state;
    if (anim::Animator* a = AnimatorComponent.get()) a->set_integer("AnimState", state);
}

float AI::player_eye_height() const {
    const shooter::PlayerWalker* w = walkerComponent.get();
    // A quarter of the capsule height, so 1.8 gives 0.45. The same 1.8 stands in when the player
    // has no walker.
    return 0.25f * (w ? w->capsule_height : 1.8f);
}

// The first test matters when there is no player: two empty references would otherwise compare
// equal and count as a match.
bool AI::target_is_player() const { return target && target.get() == playerObj.get(); }

bool AI::target_is_lean_point() const {
    const shooter::PlayerWalker* w = walkerComponent.get();
    // As above, an empty target must not match a walker whose lean point is empty.
    return target && w && target.get() == w->lean_point.get();
}

// The first match wins, so the order is the priority: a soldier off the navmesh says so even when
// dead, and fighting hides any order. A hunter reads "hunt" whether or not it sees its target.
// Without a damage component it never reads "dead".
const char* AI::state_name() const {
    if (navmeshMissing) return "no navmesh";
    if (damageComponent && !damageComponent->alive()) return "dead";
    if (attack_running_) {
        if (huntPlayer) return "hunt";
        return targetVisible ? "attack" : "search";
    }
    if (followPlayer && !orderedMove) return "follow";
    if (orderedMove) return "move";
    return patrolling_ ? "patrol" : "watch";
}
