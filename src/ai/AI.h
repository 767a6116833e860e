#pragma once
// The brain of one soldier, enemy or friend: spawning onto the navigation mesh, standing
// watch or patrolling a route, seeing and hearing its target, fighting (wind-up, shot,
// recovery, turning), voicing alerts and taunts, and on the player's side following or
// staying when used, going where it is sent and telling a joke when pestered.
//
// It has no per-frame update: everything runs in routines. The idle routines (SpawnNPC,
// StandWatch, Patrol) hand over to each other; the attack, shot and turning routines run
// for the soldier's life and wake when asked (so a firefight starts no routine and
// allocates nothing); footsteps and the model's yaw run from the end of spawning.
//
// Sits beside a nav::NavAgent, the kit's NpcAttack and NpcDamage; the visible model with
// its animator ("AnimState" 0 idle, 1 walk, 2 run, 3 shooting; trigger "Attack") is the
// child `objectWithAnims`.

#include <array>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/engine/asset_path.h"
#include "platform/engine/math.h"
#include "platform/engine/object.h"
#include "platform/engine/routine.h"
#include "platform/physics/raycast_hit.h"
#include "platform/shooter/npc_agent.h"

namespace engine {
class SceneObject;
class Transform;
}
namespace anim {
class Animator;
}
namespace audio {
class AudioSource;
}
namespace physics {
class Collider;
}
namespace shooter {
class NpcAttack;
class NpcDamage;
class NpcRegistry;
class PlayerWalker;
class Weapon;
class WeaponInventory;
}

class AI : public shooter::NpcAgent {
public:
    // ---- configuration (scene-supplied) ----
    float randomSpawnChance = 1.0f;
    float runSpeed = 6.0f;
    float walkSpeed = 1.0f;
    float idleYaw = 0.0f;
    float movingYaw = 0.0f;
    bool patrolOnce = false;
    bool followOnUse = false;
    float vocalVol = 0.7f;
    engine::AssetPath stayFx1, stayFx2, followFx1, followFx2;
    engine::AssetPath jokeFx, jokeFx2;
    int jokeActivate = 33;
    std::vector<engine::AssetPath> tauntSnds;
    bool cancelAttackTaunt = false;
    float tauntDelay = 2.0f;
    float tauntChance = 0.5f;
    float tauntVol = 0.7f;
    std::vector<engine::AssetPath> alertSnds;
    float alertVol = 0.7f;
    std::vector<engine::AssetPath> footSteps;
    float footStepVol = 0.5f;
    float walkStepTime = 1.0f;
    float runStepTime = 1.0f;
    float shootRange = 15.0f;
    float attackRange = 30.0f;
    float listenRange = 30.0f;
    float shotDuration = 0.0f;
    float shootAngle = 3.0f;
    float delayShootTime = 0.35f;
    bool drawDebugGizmos = false;
    engine::Ref<engine::SceneObject> objectWithAnims; // the model child (own object when empty)
    std::string label;                                 // shown over the head in the perception overlay

    // ---- references found at run time ----
    engine::Ref<engine::SceneObject> playerObj;
    engine::Transform* playerTransform = nullptr;
    engine::Ref<shooter::PlayerWalker> walkerComponent;
    engine::Ref<shooter::WeaponInventory> weaponsComponent;
    shooter::Weapon* weaponComponent = nullptr;
    engine::Ref<shooter::NpcAttack> attackComponent;
    engine::Ref<shooter::NpcDamage> damageComponent;
    engine::Ref<engine::SceneObject> NPCMgrObj;
    engine::Ref<shooter::NpcRegistry> registryComponent;
    engine::Ref<nav::NavAgent> agent;
    std::vector<engine::Ref<physics::Collider>> colliders;
    engine::Ref<anim::Animator> AnimatorComponent;
    engine::Transform* myTransform = nullptr;

    // ---- run-time state ----
    float speedAmt = 1.0f;
    float lastRunTime = 0.0f;
    float yawAmt = 0.0f;
    engine::Vec3 upVec{0, 1, 0};
    engine::Ref<engine::SceneObject> curWayPoint;
    bool countBackwards = false;
    float commandedTime = -16.0f;
    float talkedTime = 0.0f;
    float jokePlaying = -16.0f;
    int jokeCount = 0;
    bool animInit = false;
    bool animInitialized = false;
    engine::Vec3 startPosition{};
    float spawnTime = 1e9f;   // perception starts a second after spawning ends
    float lastTauntTime = -16.0f;
    bool alertTaunt = false;
    engine::Ref<audio::AudioSource> footstepsFx;
    float stepInterval = -1.0f;
    float attackRangeAmt = 30.0f;
    bool targetVisible = false;
    engine::Vec3 targetPos{};
    float targetDistance = 0.0f;
    engine::Vec3 targetDirection{};
    static constexpr int kMaxHits = 16;
    std::array<physics::RaycastHit, kMaxHits> hits{};
    int hitCount = 0;
    physics::RaycastHit attackHit{};
    bool sightBlocked = false;
    bool playerIsBehind = false;
    bool pursueTarget = false;
    float timeout = 0.0f;
    bool heardTarget = false;
    bool attackFinished = true;
    bool turning = false;
    std::uint32_t searchMask = 0;
    bool collisionState = false;
    bool navmeshMissing = false; // spawning found no navigation mesh: inert

    // ---- operations ----
    engine::Routine SpawnNPC();
    void HuntigOn();
    void ChangeFaction(int factionChange);
    void InitializeAnim();
    engine::Routine StandWatch();
    engine::Routine Patrol();
    void TravelToPoint(engine::Vec3 position);
    void SetSpeed(float speed);
    engine::Routine PlayFootSteps();
    engine::SceneObject* PickNextWaypoint(engine::SceneObject* currentWaypoint, int curWaypointNumber);
    void CanSeeTarget();
    void SearchTarget(engine::Vec3 position);
    void CommandNPC() override;
    void GoToPosition(engine::Vec3 position, bool runToPos) override;
    // Starts a turn (the turning routine picks it up); see RotateTowards.
    void StartRotateTowards(engine::Vec3 position, float rotationSpeed, float turnTimer, bool attacking) override;
    void StartSpawn() override;
    void StopForDeath() override;
    nav::NavAgent* navigation_agent() const override { return agent.get(); }

    // Whether an engagement (the attack routine's loop) is running right now.
    bool attacking() const { return attack_running_; }
    // The behaviour the overlay names: "watch", "patrol", "attack", "search", "follow", ...
    const char* state_name() const;
    // The player's current targets: body, lean point and capsule (what perception compares).
    bool target_is_player() const;
    bool target_is_lean_point() const;

    void on_enabled() override;
    void on_first_frame() override;
    void on_gui() override;

private:
    // The life-long workers behind AttackTarget, Shoot and RotateTowards.
    engine::Routine AttackTarget();
    engine::Routine Shoot();
    engine::Routine RotateTowards();
    engine::Routine UpdateModelYaw();
    void start_workers();
    void request_attack();
    void begin_shot();
    void watch_step_before_attack();
    bool watch_step_search();
    void stop_order();
    void following_rule();
    void voice_line(const std::vector<audio::ClipHandle>& clips, float volume);
    void answer(const audio::ClipHandle& clip);
    bool joke_finished(float now) const;
    bool target_valid_for_sight() const;
    float player_eye_height() const;
    void set_anim_state(int state);
    void draw_overlay();

    std::vector<audio::ClipHandle> taunt_clips_, alert_clips_, footstep_clips_;
    audio::ClipHandle stay1_, stay2_, follow1_, follow2_, joke1_, joke2_;
    bool attack_requested_ = false;
    bool attack_running_ = false;
    bool shot_requested_ = false;
    float shot_started_ = 0.0f;
    bool rotate_requested_ = false;
    engine::Vec3 rotate_point_{};
    float rotate_speed_ = 0.0f;
    float rotate_timer_ = 0.0f;
    bool rotate_attacking_ = false;
    float rotate_started_ = 0.0f;
    bool patrolling_ = false;
    bool workers_running_ = false;
    int anim_state_ = 0;
};
