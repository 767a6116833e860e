/*
 * Ties a scene object to one agent of the Detour crowd. Enabling registers with the current
 * NavigationSystem and tries to attach; with no mesh loaded, the agent waits until bake_now()
 * attaches it. In a frame, before_crowd_update() hands changed fields to the crowd, the crowd
 * steps, and after_crowd_update() copies position and heading back to the transform. crowd_index_
 * links the two sides, and -1 means detached. A wanted destination survives detach(), so the agent
 * walks on after a new bake.
 */
#include "platform/nav/nav_agent.h"

#include <DetourCrowd.h>

#include <cmath>
#include <limits>
#include <string>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/nav/nav_world.h"
#include "platform/nav/navigation_system.h"

namespace nav {

IRONCONVOY_COMPONENT(NavAgent) {
    type.field("speed", &NavAgent::speed)
        .field("acceleration", &NavAgent::acceleration)
        .field("angular_speed", &NavAgent::angular_speed)
        .field("stopping_distance", &NavAgent::stopping_distance)
        .field("radius", &NavAgent::radius)
        .field("height", &NavAgent::height)
        .field("is_stopped", &NavAgent::is_stopped)
        .field("update_rotation", &NavAgent::update_rotation)
        .method("reset_path", &NavAgent::reset_path);
}

namespace {

using engine::Vec3;

// How far from a destination the mesh is searched for the point to walk to.
constexpr Vec3 kDestinationSearch{4.0f, 4.0f, 4.0f};

Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

} // namespace

// The result points into the crowd, which a new bake replaces, so look it up again for each use
// instead of keeping it.
const dtCrowdAgent* NavAgent::crowd_agent() const {
    if (crowd_index_ < 0 || !system_ || !system_->world()) return nullptr;
    return system_->world()->crowd().getAgent(crowd_index_);
}

void NavAgent::on_enabled() {
    system_ = NavigationSystem::current();
    if (!system_) return;
    system_->add_agent(*this);
    attach();
}

// Dropping the wish keeps a later enable from walking to the old destination. detach() and
// remove_agent() still need system_, so it is cleared last.
void NavAgent::on_disabled() {
    wants_destination_ = false;
    detach();
    if (system_) system_->remove_agent(*this);
    system_ = nullptr;
}

void NavAgent::on_destroyed() {
    // on_disabled() leaves system_ null, so an agent that was disabled before is not taken down
    // twice.
    if (system_) on_disabled();
}

void NavAgent::attach() {
    if (crowd_index_ >= 0 || !system_ || !system_->world()) return;
    dtCrowd& crowd = system_->world()->crowd();
    Vec3 at = transform().position();
    float pos[3] = {at.x, at.y, at.z};
    dtCrowdAgentParams params = crowd_parameters();
    int index = crowd.addAgent(pos, &params);
    if (index < 0) {
        engine::log_warning("nav: no room for agent \"" + object().name() + "\": the crowd is full");
        return;
    }
    // Detour also accepts an agent with no polygon near it, but marks it invalid. Its slot is
    // given back, so crowd_index_ is set only for an agent that found the mesh.
    if (crowd.getAgent(index)->state == DT_CROWDAGENT_STATE_INVALID) {
        crowd.removeAgent(index); // too far from the mesh
        return;
    }
    crowd_index_ = index;
    remember_parameters(params);
    transform().set_position(vec(crowd.getAgent(index)->npos));
    // Places an order that was given while detached, or that was still wanted when the previous
    // mesh went away.
    if (wants_destination_) request_destination();
}

void NavAgent::detach() {
    if (crowd_index_ >= 0 && system_ && system_->world()) system_->world()->crowd().removeAgent(crowd_index_);
    crowd_index_ = -1;
    holding_ = false;
}

// Called from the system's destructor, so it only drops the links and does not call into the
// system or its crowd.
void NavAgent::forget_system() {
    crowd_index_ = -1;
    system_slot_ = -1;
    system_ = nullptr;
}

dtCrowdAgentParams NavAgent::crowd_parameters() const {
    dtCrowdAgentParams p{};
    // fmax returns the other operand for a NaN, so a NaN field ends up at the lower limit as well.
    p.radius = std::fmax(radius, 0.01f);
    p.height = std::fmax(height, 0.01f);
    p.maxAcceleration = std::fmax(acceleration, 0.0f);
    // Stopping is a top speed of 0. The crowd keeps the target and path, so the agent can walk on
    // without a new request.
    p.maxSpeed = (is_stopped || holding_) ? 0.0f : std::fmax(speed, 0.0f);
    // Both ranges grow with the radius: 0.5 m gives 6 m for neighbours and walls and 15 m for path
    // shortcuts.
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

void NavAgent::remember_parameters(const dtCrowdAgentParams& p) {
    applied_[0] = p.radius;
    applied_[1] = p.height;
    applied_[2] = p.maxAcceleration;
    applied_[3] = p.maxSpeed;
}

// Needs an attached agent. Four values are enough to compare, because the two ranges follow the
// radius and the other parameters are constant.
void NavAgent::apply_parameters() {
    dtCrowdAgentParams p = crowd_parameters();
    if (p.radius == applied_[0] && p.height == applied_[1] && p.maxAcceleration == applied_[2] &&
        p.maxSpeed == applied_[3])
        return;
    system_->world()->crowd().updateAgentParameters(crowd_index_, &p);
    remember_parameters(p);
}

bool NavAgent::set_destination(Vec3 target) {
    destination_ = target;
    wants_destination_ = true;
    holding_ = false;
    if (crowd_index_ < 0) return false;
    return request_destination();
}

// Needs an attached agent. With no mesh near the target the wish is dropped, so the next attach
// does not try it again; otherwise destination_ becomes the snapped point.
bool NavAgent::request_destination() {
    NavWorld& world = *system_->world();
    Vec3 on_mesh;
    dtPolyRef ref = world.nearest_polygon(destination_, kDestinationSearch, on_mesh);
    if (!ref) {
        wants_destination_ = false;
        return false;
    }
    destination_ = on_mesh;
    float pos[3] = {on_mesh.x, on_mesh.y, on_mesh.z};
    return world.crowd().requestMoveTarget(crowd_index_, ref, pos);
}

void NavAgent::reset_path() {
    wants_destination_ = false;
    holding_ = false;
    if (crowd_index_ >= 0) system_->world()->crowd().resetMoveTarget(crowd_index_);
}

bool NavAgent::has_path() const {
    const dtCrowdAgent* a = crowd_agent();
    return a && a->targetState == DT_CROWDAGENT_TARGET_VALID;
}

bool NavAgent::path_pending() const {
    const dtCrowdAgent* a = crowd_agent();
    return a && (a->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
                 a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
                 a->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH);
}

float NavAgent::remaining_distance() const {
    const dtCrowdAgent* a = crowd_agent();
    if (!a) return 0.0f;
    // Has to come before the next test, which would answer 0 for a pending path and look like
    // arrival.
    if (path_pending()) return std::numeric_limits<float>::infinity();
    if (a->targetState != DT_CROWDAGENT_TARGET_VALID) return 0.0f;
    // The crowd keeps the next few corners; beyond them the rest is taken as straight.
    Vec3 from = vec(a->npos);
    float total = 0.0f;
    bool reached_end = false;
    for (int i = 0; i < a->ncorners; ++i) {
        Vec3 corner = vec(&a->cornerVerts[i * 3]);
        total += engine::distance(from, corner);
        from = corner;
        if (a->cornerFlags[i] & DT_STRAIGHTPATH_END) reached_end = true;
    }
    // With 3 m to the first corner, 4 m to the second, neither flagged as the end, and the target
    // 10 m beyond, the result is 17 m.
    if (!reached_end) total += engine::distance(from, vec(a->targetPos));
    return total;
}

Vec3 NavAgent::velocity() const {
    const dtCrowdAgent* a = crowd_agent();
    return a ? vec(a->vel) : Vec3{};
}

bool NavAgent::is_on_navmesh() const {
    const dtCrowdAgent* a = crowd_agent();
    return a && a->active && a->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavAgent::warp(Vec3 position) {
    wants_destination_ = false;
    // attach() reads the transform, so the object must be moved between the two calls. The wish is
    // already cleared, or attach() would ask for the old destination again.
    detach();
    transform().set_position(position);
    attach();
    return is_on_navmesh();
}

void NavAgent::before_crowd_update() {
    if (crowd_index_ >= 0) apply_parameters();
}

void NavAgent::after_crowd_update(float dt) {
    const dtCrowdAgent* a = crowd_agent();
    if (!a) return;
    engine::Transform& t = transform();
    t.set_position(vec(a->npos));
    if (update_rotation) {
        Vec3 v = vec(a->vel);
        // Compares squared ground speed, so the limit is 0.1 m/s; slower than that, the direction
        // of travel is too uncertain to turn to.
        if (v.x * v.x + v.z * v.z > 0.01f) {
            // x goes first so that yaw 0 faces +z: travel along +x gives atan2(1, 0), or 90
            // degrees. At 120 degrees/s and a dt of 0.02 the object turns at most 2.4 degrees
            // towards it.
            float yaw = std::atan2(v.x, v.z) * engine::kRad2Deg;
            t.set_rotation(engine::rotate_towards(t.rotation(), engine::Quat::euler(0.0f, yaw, 0.0f),
                                                  angular_speed * dt));
        }
    }
    // The new value reaches the crowd through crowd_parameters() at the next
    // before_crowd_update(). It is judged again after each step, so an agent pushed out of the
    // stopping distance starts walking again.
    if (stopping_distance > 0.0f && a->targetState == DT_CROWDAGENT_TARGET_VALID)
        holding_ = remaining_distance() <= stopping_distance;
}

} // namespace nav
