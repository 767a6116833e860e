#pragma once
// A navigation agent: walks its scene object over the navigation mesh to a destination,
// steering around other agents. The agent moves the object; while it is enabled, place it
// with warp() rather than through the transform.
//
// Enabling the component (or its object) attaches the agent at the object's current
// position, snapped to the mesh if the mesh is near; disabling detaches it. Far from the
// mesh (or with no mesh at all) it stays detached and is_on_navmesh() reads false.

#include "platform/engine/component.h"
#include "platform/engine/math.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace nav {

class NavigationSystem;

class NavAgent : public engine::Component {
public:
    // Read every frame, so they may be changed at any time.
    float speed = 3.5f;             // (m/s) top travel speed
    float acceleration = 8.0f;      // (m/s^2) how fast it gets to speed and stops
    float angular_speed = 120.0f;   // (degrees/s) turning of the object towards its travel
    float stopping_distance = 0.0f; // (m) it stops this short of its destination
    float radius = 0.5f;            // (m) for avoiding other agents
    float height = 2.0f;            // (m)
    bool is_stopped = false;        // holds still but keeps its path; false walks on
    bool update_rotation = true;    // the agent turns its object's yaw

    // Plans a path to the point of the mesh nearest to `target` (it becomes destination()).
    // False when the agent is not on the mesh (the order is kept and given when it attaches)
    // or no mesh is near `target`. A stopped agent stays stopped until is_stopped is false.
    bool set_destination(engine::Vec3 target);
    engine::Vec3 destination() const { return destination_; }
    void reset_path();

    bool has_path() const;
    // The path is asked for but not yet planned (it is planned at the next frame start).
    bool path_pending() const;
    // (m) along the path; infinity while the path is pending, 0 without a path.
    float remaining_distance() const;
    engine::Vec3 velocity() const;
    bool is_on_navmesh() const;
    // Moves the agent (and its object) to `position` at once, dropping its path. False
    // when `position` is too far from the mesh: the object still moves there.
    bool warp(engine::Vec3 position);

    void on_enabled() override;
    void on_disabled() override;
    void on_destroyed() override;

    // ---- for the NavigationSystem ----
    void attach();
    void detach();
    void forget_system();
    void before_crowd_update();
    void after_crowd_update(float dt);

private:
    friend class NavigationSystem;
    const dtCrowdAgent* crowd_agent() const;
    bool request_destination();
    dtCrowdAgentParams crowd_parameters() const;
    void remember_parameters(const dtCrowdAgentParams& params);
    void apply_parameters(); // when a field changed since the crowd last heard

    NavigationSystem* system_ = nullptr;
    int system_slot_ = -1;
    int crowd_index_ = -1;
    bool wants_destination_ = false;
    bool holding_ = false; // inside the stopping distance
    engine::Vec3 destination_{};
    float applied_[4] = {-1, -1, -1, -1}; // radius, height, acceleration, speed last given
};

} // namespace nav
