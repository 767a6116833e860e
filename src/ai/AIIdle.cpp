// Standing watch, patrolling a route, following the player, and the movement primitives
// every behaviour uses.

#include "ai/AI.h"
#include "platform/anim/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/random.h"
#include "platform/engine/scene_object.h"
#include "platform/engine/transform.h"
#include "platform/nav/nav_agent.h"
#include "platform/physics/colliders.h"
#include "platform/physics/character_controller.h"
#include "platform/physics/physics_system.h"
#include "platform/shooter/npc_registry.h"
#include "platform/shooter/player_walker.h"
#include "platform/shooter/waypoint_group.h"

namespace {
float now_seconds() { return static_cast<float>(engine::time().time()); }
} // namespace

// Must run before watch_step_search, which uses both results: the range for the registry's search
// and the targetVisible that CanSeeTarget refreshes.
void AI::watch_step_before_attack() {
    const float now = now_seconds();
    attackRangeAmt = now < attackedTime + 6.0f ? 6.0f * attackRange : attackRange;
    // Soldiers and the player walk through each other (once per enable).
    shooter::PlayerWalker* walker = walkerComponent.get();
    // collisionState is set only once the player's body exists, so the step is tried again on
    // later passes until then.
    if (playerObj && playerObj->active_in_hierarchy() && !collisionState && walker && walker->body()) {
        for (const auto& c : colliders)
            if (physics::Collider* collider = c.get()) physics::ignore_collision(*collider, *walker->body());
        collisionState = true;
    }
    CanSeeTarget();
}

// True means there is something to fight now. Otherwise the registry is asked for a target, but
// this pass still answers false, so a target found here is judged on a later pass, after
// CanSeeTarget has run.
bool AI::watch_step_search() {
    if ((target && targetVisible) || heardPlayer || heardTarget) return true;
    if (shooter::NpcRegistry* r = registryComponent.get())
        r->FindClosestTarget(object(), *this, transform().position(), attackRangeAmt, factionNum);
    return false;
}

void AI::stop_order() {
    speedAmt = 0.0f;
    if (nav::NavAgent* a = agent.get()) a->is_stopped = true;
    SetSpeed(0.0f);
}

// Three bands around pickNextDestDist. If it were 3, the soldier stops at 3 or nearer and runs
// beyond 6. In between it keeps its speed for 2 seconds after it last had to run, then walks, so
// it does not flicker between gaits at the edge of a band.
void AI::following_rule() {
    if (!playerTransform) return;
    const float d = engine::distance(transform().position(), playerTransform->position());
    if (d <= pickNextDestDist) {
        stop_order();
        return;
    }
    if (d > 2.0f * pickNextDestDist) {
        speedAmt = runSpeed;
        lastRunTime = now_seconds();
    } else if (now_seconds() > lastRunTime + 2.0f) {
        speedAmt = walkSpeed;
    }
    TravelToPoint(playerTransform->position());
}

engine::Routine AI::StandWatch() {
    patrolling_ = false;
    for (;;) {
        if (huntPlayer) {
            // An idle routine hands over by starting its successor and returning at once. Without
            // the return, two idle routines would give the same agent conflicting orders.
            start_routine(SpawnNPC());
            co_return;
        }
        watch_step_before_attack();
        if (watch_step_search()) {
            request_attack();
            // Idle movement pauses for the whole engagement; the time is read again below because
            // the fight may have been long.
            co_await engine::wait_while([this] { return attack_running_; });
        }
        const float now = now_seconds();
        if (attackTime < now) {
            const float from_post = engine::distance(startPosition, transform().position());
            // An ordered move outranks following: the soldier runs to startPosition first. Without
            // an order it walks back to its post.
            if (!followPlayer || orderedMove) {
                if (from_post > pickNextDestDist) {
                    speedAmt = orderedMove ? runSpeed : walkSpeed;
                    InitializeAnim();
                    TravelToPoint(startPosition);
                } else {
                    stop_order(); // at the post (an arrived ordered move guards it)
                }
            } else if (playerTransform && engine::distance(transform().position(), playerTransform->position()) > pickNextDestDist) {
                InitializeAnim();
                following_rule();
            } else {
                stop_order();
            }
        }
        // Runs on each frame once animInit is set, and about three times a second before that.
        if (animInit) co_await engine::next_frame();
        else co_await engine::wait_seconds(0.3f);
    }
}

engine::Routine AI::Patrol() {
    patrolling_ = true;
    for (;;) {
        if (huntPlayer) {
            start_routine(SpawnNPC());
            co_return;
        }
        shooter::WaypointGroup* route = waypointGroup.get();
        engine::SceneObject* point = curWayPoint.get();
        // Also catches a waypoint that has gone away while the soldier was patrolling.
        if (!route || !point) {
            start_routine(StandWatch());
            co_return;
        }
        const engine::Vec3 p = point->transform().position();
        const float d = engine::distance(p, transform().position());
        const int i = route->index_of(point);
        // A waypoint that is not on the route leaves the soldier standing watch where it is.
        if (i < 0) {
            start_routine(StandWatch());
            co_return;
        }
        // Takes this branch for the last waypoint even when still far from it, so PickNextWaypoint
        // is not called there and the route does not turn back. On arrival the waypoint becomes
        // the post for StandWatch.
        if (patrolOnce && i == route->count() - 1) {
            if (d < pickNextDestDist) {
                speedAmt = 0.0f;
                startPosition = p;
                start_routine(StandWatch());
                co_return;
            }
        } else if (d < pickNextDestDist) {
            // A single waypoint has no neighbour: PickNextWaypoint would ask the route for index
            // -1. The soldier guards the point instead.
            if (route->count() == 1) {
                speedAmt = 0.0f;
                startPosition = p;
                start_routine(StandWatch());
                co_return;
            }
            // p and d still belong to the old waypoint for the rest of this pass; the soldier
            // heads for the new one from the next pass.
            curWayPoint = engine::Ref<engine::SceneObject>(PickNextWaypoint(point, i));
            if (spawned) walkOnPatrol = true;
        }

        watch_step_before_attack();
        if (watch_step_search()) {
            request_attack();
            co_await engine::wait_while([this] { return attack_running_; });
        } else if (now_seconds() > attackTime) {
            if (!orderedMove && followPlayer) {
                following_rule();
            } else if (orderedMove && !followPlayer) {
                if (engine::distance(startPosition, transform().position()) <= pickNextDestDist) {
                    // The ordered place is reached. StandWatch takes over with startPosition as
                    // its post, so the soldier does not go back to its route.
                    stop_order();
                    start_routine(StandWatch());
                    co_return;
                }
                speedAmt = runSpeed;
                TravelToPoint(startPosition);
            } else {
                speedAmt = walkOnPatrol ? walkSpeed : runSpeed;
                TravelToPoint(p);
            }
        }
        co_await engine::wait_seconds(0.3f);
    }
}

// Walks the route to and fro. With four waypoints the order is 0, 1, 2, 3, 2, 1, 0, 1:
// countBackwards flips at each end, and the end itself is not visited twice. Needs at least two
// waypoints, which Patrol sees to; returns null without a route.
engine::SceneObject* AI::PickNextWaypoint(engine::SceneObject*, int n) {
    shooter::WaypointGroup* route = waypointGroup.get();
    if (!route) return nullptr;
    if (countBackwards) {
        if (n == 0) {
            countBackwards = false;
            return route->at(1);
        }
        return route->at(n - 1);
    }
    if (n >= route->count() - 1) {
        countBackwards = true;
        return route->at(n - 1);
    }
    return route->at(n + 1);
}

void AI::TravelToPoint(engine::Vec3 position) {
    // Refuses orders during a shot, so nothing sets the agent moving again between wind-up and
    // recovery.
    if (!attackFinished) return;
    nav::NavAgent* a = agent.get();
    if (!a) return;
    // The destination has to be set before SetSpeed, which shows walking or running only if the
    // agent has a path or is planning one.
    a->set_destination(position);
    a->is_stopped = false;
    a->speed = speedAmt;
    SetSpeed(speedAmt);
}

// Chooses the animation and the footstep interval only; the agent's own speed is left to the
// caller. Running means strictly faster than walkSpeed, so moving at exactly walkSpeed is a walk.
void AI::SetSpeed(float speed) {
    const nav::NavAgent* a = agent.get();
    // A path still being planned counts: the order was given and the soldier is on its way.
    const bool path = a && (a->has_path() || a->path_pending());
    if (speed > walkSpeed && path) {
        set_anim_state(2);
        stepInterval = runStepTime;
    } else if (speed > 0.0f && path) {
        set_anim_state(1);
        stepInterval = walkStepTime;
    } else {
        // Leaves the shooting animation in place while a shot is in progress or was fired less
        // than 2 seconds ago.
        if (attackFinished && attackTime < now_seconds()) set_anim_state(0);
        stepInterval = -1.0f;
    }
}

// The interval is read again after each wait, so a change of gait is heard from the next step on.
// While standing it looks on each frame, so the first step sounds as soon as SetSpeed sets an
// interval.
engine::Routine AI::PlayFootSteps() {
    for (;;) {
        if (!footstep_clips_.empty() && stepInterval > 0.0f)
            if (audio::AudioSource* s = footstepsFx.get()) {
                s->pitch = 1.0f;
                s->volume = footStepVol;
                s->clip = footstep_clips_[static_cast<std::size_t>(
                    engine::random().range(0, static_cast<int>(footstep_clips_.size())))];
                s->play();
            }
        if (stepInterval > 0.0f) co_await engine::wait_seconds(stepInterval);
        else co_await engine::next_frame();
    }
}
