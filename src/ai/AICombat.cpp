// Fighting: the attack loop, the shot (wind-up, round, recovery), turning on the spot and
// the model's yaw. The attack, shot and turning routines live as long as the soldier and
// wait to be asked, so a firefight starts no routine (and allocates nothing).

#include <cmath>

#include "ai/AI.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_agent.h"
#include "platform/shooter/npc_attack.h"
#include "platform/shooter/player_walker.h"

namespace {
float now_seconds() { return static_cast<float>(engine::time().time()); }
} // namespace

// Picks one clip at random and plays it on vocalFx, the source that answer also uses and that
// Shoot may stop. The clip count is passed as the upper bound, so the index relies on range
// leaving that bound out. An empty list returns before the draw.
void AI::voice_line(const std::vector<audio::ClipHandle>& clips, float volume) {
    audio::AudioSource* s = vocalFx.get();
    if (!s || clips.empty()) return;
    s->volume = volume;
    s->pitch = engine::random().range(0.94f, 1.0f);
    s->spatial_blend = 1.0f;
    s->clip = clips[static_cast<std::size_t>(engine::random().range(0, static_cast<int>(clips.size())))];
    s->play();
}

// Sets attack_running_ here, not in the worker, because the idle routines wait on that flag
// straight after this call. If it were raised only when AttackTarget woke, their wait could end at
// once and they would give movement orders during the fight.
void AI::request_attack() {
    attack_requested_ = true;
    attack_running_ = true;
}

// The outer loop sleeps until request_attack; the inner loop is one engagement, a pass at a time,
// and each break out of it ends the engagement. Leaving the inner loop must reach the line that
// clears attack_running_, or StandWatch and Patrol would wait forever.
engine::Routine AI::AttackTarget() {
    for (;;) {
        co_await engine::wait_until([this] { return attack_requested_; });
        attack_requested_ = false;
        for (;;) {
            if (engine::time().time_since_scene_load() < 1.0) co_await engine::wait_seconds(1.0f);
            shooter::NpcAgent* other = TargetAIComponent.get();
            // Ends the engagement when there is nothing left to fight. A disabled target soldier
            // counts as gone unless the player is being hunted. What was heard is forgotten too,
            // since watch_step_search would otherwise ask for a new attack on its next pass.
            if (!target || (other && !other->enabled() && !huntPlayer) || (TargetAIComponent && !other && !huntPlayer)) {
                damaged = heardPlayer = heardTarget = false;
                timeout = 0.0f;
                TargetAIComponent = {};
                break;
            }
            const float now = now_seconds();
            // Taunts wait until the alert line has been spoken, unless there are no alert clips.
            // Only a spoken taunt moves lastTauntTime, so a failed roll is tried again on the next
            // pass and tauntChance is a chance per pass, not per tauntDelay.
            if (now > lastTauntTime + tauntDelay) {
                if (engine::random().value() < tauntChance && (alertTaunt || alert_clips_.empty()) && !taunt_clips_.empty()) {
                    voice_line(taunt_clips_, tauntVol);
                    lastTauntTime = now;
                }
            }
            // Spoken once, until alertTaunt is cleared when the search below times out. Stamping
            // lastTauntTime keeps the first taunt at least tauntDelay behind the alert.
            if (!alertTaunt && !alert_clips_.empty()) {
                voice_line(alert_clips_, alertVol);
                lastTauntTime = now;
                alertTaunt = true;
            }
            // Measured once per pass; the give-up, shootRange and firing tests below all use this
            // value, even after the soldier has been given a new order.
            const float d = engine::distance(transform().position(), target->transform().position());
            // A hunting soldier takes the player as target again on each pass and skips the
            // attackRangeAmt test, so distance never ends its engagement.
            if (huntPlayer) {
                InitializeAnim();
                target = playerObj;
                speedAmt = runSpeed;
                if (playerTransform) TravelToPoint(playerTransform->position());
            } else {
                if (heardPlayer && (target_is_player() || target_is_lean_point())) {
                    InitializeAnim();
                    speedAmt = runSpeed;
                    SearchTarget(lastVisibleTargetPosition);
                }
                if (heardTarget) {
                    InitializeAnim();
                    speedAmt = runSpeed;
                    SearchTarget(lastVisibleTargetPosition);
                }
                // attackRangeAmt comes from watch_step_before_attack. With the default attackRange
                // of 30 the soldier gives up beyond 30, or beyond 180 if it had been attacked in
                // the 6 seconds before that step.
                if (d > attackRangeAmt) {
                    target = {};
                    speedAmt = walkSpeed;
                    break;
                }
            }
            // Needed before the dereferences below: the hunt branch copies playerObj, which may be
            // empty.
            if (!target) break;
            shooter::PlayerWalker* walker = walkerComponent.get();
            engine::SceneObject* lean = walker ? walker->lean_point.get() : nullptr;
            if (pursueTarget && lean) lastVisibleTargetPosition = lean->transform().position();
            else lastVisibleTargetPosition = target->transform().position() + target->transform().up() * targetEyeHeight;

            CanSeeTarget();
            if (targetVisible && target) {
                // Each sighting pushes the deadline on, so the search goes on for 6 seconds after
                // the target was last seen.
                timeout = now_seconds() + 6.0f;
                if (d <= shootRange) {
                    // Asked for only when no turn is running. The turn follows the target by
                    // itself, so asking on each pass would just keep restarting its 2 second
                    // clock.
                    if (!turning) StartRotateTowards(lastVisibleTargetPosition, 20.0f, 2.0f, true);
                    speedAmt = 0.0f;
                    SetSpeed(0.0f);
                    if (nav::NavAgent* a = agent.get()) a->speed = 0.0f;
                } else if (!huntPlayer) {
                    SearchTarget(lastVisibleTargetPosition);
                }
                InitializeAnim();
                speedAmt = runSpeed;
                // The height difference is dropped before the angle is taken, so a target above or
                // below can still be fired at once the soldier faces it horizontally.
                const engine::Vec3 v = lastVisibleTargetPosition - (transform().position() + transform().up() * eyeHeight);
                const float a = engine::angle(engine::Vec3{v.x, 0.0f, v.z}, transform().forward());
                if (d < shootRange && a < shootAngle) {
                    if (attackFinished) {
                        begin_shot();
                        // begin_shot has already cleared attackFinished, so this really waits,
                        // until Shoot sets it again after the recovery. No pass of this loop runs
                        // in the meantime.
                        co_await engine::wait_while([this] { return !attackFinished; });
                    } else {
                        speedAmt = 0.0f;
                        SetSpeed(0.0f);
                        if (nav::NavAgent* ag = agent.get()) ag->is_stopped = true;
                    }
                }
            } else if (!huntPlayer && attackFinished) {
                // Out of sight and out of time: hearing and alertTaunt are reset, so the next
                // engagement opens with an alert line again. Before the deadline the soldier runs
                // to the last known position instead.
                if (timeout <= now_seconds()) {
                    heardPlayer = heardTarget = alertTaunt = false;
                    speedAmt = 0.0f;
                    SetSpeed(0.0f);
                    if (nav::NavAgent* ag = agent.get()) ag->is_stopped = true;
                    target = {};
                    break;
                }
                InitializeAnim();
                speedAmt = runSpeed;
                SetSpeed(runSpeed);
                SearchTarget(lastVisibleTargetPosition);
            }
            if (animInit) co_await engine::next_frame();
            else co_await engine::wait_seconds(0.3f);
        }
        // Releases the idle routine waiting on this flag, which then takes over movement again.
        attack_running_ = false;
    }
}

// Clears attackFinished first: from then on TravelToPoint refuses orders, and SetSpeed(0) leaves
// the animation state alone. State 3 is set after SetSpeed so that it is the one that stays. The
// start time is stored before the request because Shoot measures the wind-up from it.
void AI::begin_shot() {
    attackFinished = false;
    speedAmt = 0.0f;
    SetSpeed(0.0f);
    if (nav::NavAgent* a = agent.get()) a->is_stopped = true;
    set_anim_state(3);
    if (anim::Animator* an = AnimatorComponent.get()) an->set_trigger("Attack");
    shot_started_ = now_seconds();
    shot_requested_ = true;
}

engine::Routine AI::Shoot() {
    for (;;) {
        co_await engine::wait_until([this] { return shot_requested_; });
        shot_requested_ = false;
        // The wind-up began when the shot was asked for.
        const float wound = now_seconds() - shot_started_;
        // Waits only for what is left of the wind-up. With delayShootTime 0.35 and a worker that
        // wakes 0.02 seconds after the request, it waits 0.33, so the round still leaves 0.35
        // seconds after begin_shot.
        if (wound < delayShootTime) co_await engine::wait_seconds(delayShootTime - wound);
        if (shooter::NpcAttack* gun = attackComponent.get()) gun->Fire();
        if (cancelAttackTaunt)
            if (audio::AudioSource* v = vocalFx.get()) v->stop();
        // Holds back the idle routines' movement orders, and SetSpeed's return to the idle
        // animation, for 2 seconds after the round.
        attackTime = now_seconds() + 2.0f;
        // With the defaults (0.35 and 0) the recovery lasts between 0.35 and 1.10 seconds. Only
        // after it does attackFinished let AttackTarget go on and TravelToPoint accept orders.
        co_await engine::wait_seconds(delayShootTime + engine::random().range(shotDuration, shotDuration + 0.75f));
        attackFinished = true;
        set_anim_state(0);
    }
}

// Only stores the request and halts the agent; RotateTowards does the turning. That worker reads
// these fields on each frame, so a call during a turn redirects it and restarts its clock without
// waiting for the old turn to end.
void AI::StartRotateTowards(engine::Vec3 position, float rotationSpeed, float turnTimer, bool attacking) {
    rotate_point_ = position;
    rotate_speed_ = rotationSpeed;
    rotate_timer_ = turnTimer;
    rotate_attacking_ = attacking;
    rotate_started_ = now_seconds();
    rotate_requested_ = true;
    SetSpeed(0.0f);
    if (nav::NavAgent* a = agent.get()) a->is_stopped = true;
}

engine::Routine AI::RotateTowards() {
    for (;;) {
        co_await engine::wait_until([this] { return rotate_requested_; });
        rotate_requested_ = false;
        // The turn runs for its full time even when the soldier already faces the point, which
        // lets it keep following a moving target. cancelRotate cuts it short and is cleared once
        // the loop is left.
        while (now_seconds() < rotate_started_ + rotate_timer_ && !cancelRotate) {
            turning = true;
            engine::Vec3 aim;
            shooter::PlayerWalker* walker = walkerComponent.get();
            engine::SceneObject* lean = walker ? walker->lean_point.get() : nullptr;
            shooter::NpcAgent* other = TargetAIComponent.get();
            if (pursueTarget && lean) {
                rotate_point_ = lean->transform().position();
                aim = lastVisibleTargetPosition;
            } else if (target && rotate_attacking_ && (target_is_player() || (other && other->enabled()))) {
                lastVisibleTargetPosition = target->transform().position() + target->transform().up() * targetEyeHeight;
                aim = lastVisibleTargetPosition;
            } else {
                // A plain turn also overwrites lastVisibleTargetPosition, which AttackTarget
                // shares, so the remembered target position becomes the turn's point.
                lastVisibleTargetPosition = rotate_point_;
                aim = rotate_point_;
            }
            const engine::Vec3 v = aim - transform().position();
            if (v.x == 0.0f || v.z == 0.0f) break;
            const engine::Quat look = engine::Quat::look_rotation(engine::Vec3{v.x, 0.0f, v.z});
            // The step is a fraction of the angle still left, so the turn starts fast and eases
            // in. At speed 20 and a 0.02 second frame it covers 0.4 of the remainder per frame; at
            // speed 10, 0.2.
            const engine::Quat r = engine::slerp(transform().rotation(), look, rotate_speed_ * engine::time().delta_time());
            const engine::Vec3 e = r.euler_angles();
            // Keeps only the yaw, so the soldier stays upright.
            transform().set_rotation(engine::Quat::euler(0.0f, e.y, 0.0f));
            co_await engine::next_frame();
            // A new turn asked for while turning starts over with its own point and clock.
            if (rotate_requested_) rotate_requested_ = false;
        }
        turning = false;
        cancelRotate = false;
    }
}

engine::Routine AI::UpdateModelYaw() {
    for (;;) {
        const float dt = engine::time().delta_time();
        // stepInterval doubles as the moving flag: SetSpeed makes it negative when the soldier
        // stands. At 180 degrees a second, a change from 0 to 90 takes half a second.
        yawAmt = engine::move_towards(yawAmt, stepInterval > 0.0f ? movingYaw : idleYaw, 180.0f * dt);
        if (engine::SceneObject* model = objectWithAnims.get())
            model->transform().set_local_rotation(engine::Quat::euler(0.0f, yawAmt, 0.0f));
        // The walk and run cycles keep pace with the agent (their strides suit 1.5 and 4.5 m/s).
        if (anim::Animator* an = AnimatorComponent.get()) {
            const nav::NavAgent* a = agent.get();
            const engine::Vec3 vel = a ? a->velocity() : engine::Vec3{};
            const float speed = std::sqrt(vel.x * vel.x + vel.z * vel.z);
            // The limits keep the cycle believable at the extremes: walking at 0.3 m/s gives 0.2,
            // raised to 0.5. The other states reset the speed to 1, or a shot would play at the
            // pace of the last walk.
            if (anim_state_ == 1) an->speed = engine::clamp(speed / 1.5f, 0.5f, 2.0f);
            else if (anim_state_ == 2) an->speed = engine::clamp(speed / 4.5f, 0.6f, 1.6f);
            else an->speed = 1.0f;
        }
        co_await engine::next_frame();
    }
}
