/*
 * Turns a route into frame-by-frame steering. go_to fills the list of corners, from the mesh or as
 * one straight leg, and steer follows it with corner_ as the next one to reach, reporting arrival
 * at the last. widen rewrites the list for a vehicle and starts it over, so it belongs between
 * go_to and the first steer. Distances are taken on the flat, so height never keeps a corner from
 * being reached.
 */
#include "bot/BotPilot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "bot/BotAim.h"
#include "platform/physics/physics_system.h"

namespace bot {

using engine::Vec3;

namespace {

float flat_distance(Vec3 a, Vec3 b) { return Vec3{a.x - b.x, 0.0f, a.z - b.z}.length(); }

} // namespace

bool BotPilot::go_to(Vec3 from, Vec3 to) {
    destination_ = to;
    corner_ = 0;
    since_progress_ = 0.0f;
    stuck_count_ = 0;
    const bool planned = nav::calculate_path(from, to, path_) && path_.corners.size() >= 2;
    if (!planned) {
        // Without a usable path there are still two corners, so corner 1 exists below.
        path_.corners.assign({from, to});
        path_.status = nav::PathStatus::Partial;
    }
    corner_ = 1;
    best_distance_ = flat_distance(from, path_.corners[corner_]);
    return planned;
}

void BotPilot::widen(float half_width, float spacing, float height, std::uint32_t layer_mask) {
    if (path_.corners.size() < 2) return;
    std::vector<Vec3> dense{path_.corners.front()};
    for (std::size_t i = 1; i < path_.corners.size(); ++i) {
        const Vec3 a = path_.corners[i - 1], b = path_.corners[i];
        // A 10 m leg at 3 m spacing gives 3 pieces of 3.33 m; a leg shorter than the spacing stays
        // one piece.
        const int pieces = std::max(1, static_cast<int>(flat_distance(a, b) / spacing));
        for (int k = 1; k <= pieces; ++k) dense.push_back(a + (b - a) * (static_cast<float>(k) / static_cast<float>(pieces)));
    }
    const float reach = 3.0f * half_width;
    // Both ends stay where they are; the points between need a neighbour on each side to give the
    // direction.
    for (std::size_t i = 1; i + 1 < dense.size(); ++i) {
        if (flat_distance(dense[i], dense.front()) < 2.0f * half_width + 4.0f) continue; // the vehicle itself
        Vec3 d = dense[i + 1] - dense[i - 1];
        d.y = 0.0f;
        if (d.sqr_length() < 1e-6f) continue;
        d = d.normalized();
        const Vec3 side{d.z, 0.0f, -d.x}; // to the right of the way
        // Rays abeam of the point and up to a spacing before and after it, so that a post
        // thinner than the spacing is seen too.
        float right = reach, left = reach;
        for (int k = -8; k <= 8; ++k) {
            const Vec3 from = dense[i] + Vec3{0.0f, height, 0.0f} + d * (0.125f * spacing * static_cast<float>(k));
            physics::RaycastHit hit;
            if (physics::raycast(from, side, reach, hit, layer_mask)) right = std::min(right, hit.distance);
            if (physics::raycast(from, side * -1.0f, reach, hit, layer_mask)) left = std::min(left, hit.distance);
        }
        float shift = 0.0f; // towards the right
        // With half_width 1.2, 1.5 m free on the left and 0.5 m on the right is too narrow, so the
        // point moves 0.5 m left, to the middle. With 0.5 m left and 3 m right it moves 0.7 m
        // right, just clear.
        if (left + right < 2.0f * half_width) shift = (right - left) * 0.5f;
        else if (left < half_width) shift = half_width - left;
        else if (right < half_width) shift = right - half_width;
        dense[i] = dense[i] + side * shift;
    }
    path_.corners = dense;
    corner_ = 1;
    best_distance_ = flat_distance(dense.front(), dense[1]);
}

float BotPilot::remaining(Vec3 feet) const {
    if (corner_ >= path_.corners.size()) return 0.0f;
    float left = flat_distance(feet, path_.corners[corner_]);
    for (std::size_t i = corner_ + 1; i < path_.corners.size(); ++i)
        left += flat_distance(path_.corners[i - 1], path_.corners[i]);
    return left;
}

Steering BotPilot::steer(Vec3 feet, float yaw, float dt) {
    Steering s;
    s.yaw = yaw;
    // Corners already reached fall behind; the last one is where it goes.
    while (corner_ < path_.corners.size() && flat_distance(feet, path_.corners[corner_]) < arrive_radius &&
           corner_ + 1 < path_.corners.size()) {
        ++corner_;
        // Each corner needs its own best distance; the old one, near zero, would make the way to
        // the next look like no headway.
        best_distance_ = flat_distance(feet, path_.corners[corner_]);
        since_progress_ = 0.0f;
    }
    if (corner_ >= path_.corners.size() ||
        (corner_ + 1 == path_.corners.size() && flat_distance(feet, path_.corners[corner_]) < arrive_radius)) {
        s.arrived = true;
        return s;
    }
    const Vec3 next = path_.corners[corner_];
    s.yaw = std::atan2(next.x - feet.x, next.z - feet.z) * engine::kRad2Deg;
    const float off = std::fabs(wrap_degrees(s.yaw - yaw));
    // Walk on while roughly facing the corner; turn on the spot when it lies well aside.
    s.forward = off < 40.0f ? 1.0f : (off < 90.0f ? 0.3f : 0.0f);
    s.sprint = off < 15.0f && remaining(feet) > sprint_beyond;

    const float d = flat_distance(feet, next);
    // Only a gain of more than 0.25 m on the best distance restarts the clock, so jitter does not
    // count as headway. Turning on the spot does not run the clock.
    if (d < best_distance_ - 0.25f) {
        best_distance_ = d;
        since_progress_ = 0.0f;
    } else if (s.forward > 0.0f) {
        since_progress_ += dt;
    }
    if (since_progress_ > 1.5f) { // something in the way: hop, and count it
        s.jump = true;
        since_progress_ = 0.0f;
        // Headway is measured afresh from here, giving the hop another 1.5 s.
        best_distance_ = d;
        ++stuck_count_;
    }
    return s;
}

} // namespace bot
