#include "bot/BotPilot.h"

#include <cmath>

#include "bot/BotAim.h"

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
        path_.corners.assign({from, to});
        path_.status = nav::PathStatus::Partial;
    }
    corner_ = 1;
    best_distance_ = flat_distance(from, path_.corners[corner_]);
    return planned;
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
    if (d < best_distance_ - 0.25f) {
        best_distance_ = d;
        since_progress_ = 0.0f;
    } else if (s.forward > 0.0f) {
        since_progress_ += dt;
    }
    if (since_progress_ > 1.5f) { // something in the way: hop, and count it
        s.jump = true;
        since_progress_ = 0.0f;
        best_distance_ = d;
        ++stuck_count_;
    }
    return s;
}

} // namespace bot
