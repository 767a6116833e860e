/*
 * Turns navigation axes into a single direction, picks the rect that direction leads to, and paces
 * the moves while a direction stays held. Picking compares rect centres and answers with an index
 * into the caller's list, so the index is only good while that list keeps its order. The repeat
 * timer alone keeps state between calls; the other functions work purely from their arguments.
 */
#include "platform/ui/focus_navigation.h"

#include <cmath>
#include <limits>

namespace ui {

namespace {

engine::Vec2 unit_of(MoveDirection d) {
    switch (d) {
    case MoveDirection::Left: return {-1, 0};
    case MoveDirection::Right: return {1, 0};
    case MoveDirection::Up: return {0, -1}; // screen y grows downwards
    case MoveDirection::Down: return {0, 1};
    case MoveDirection::None: break;
    }
    return {0, 0};
}

} // namespace

MoveDirection direction_of(float horizontal, float vertical) {
    if (horizontal == 0.0f && vertical == 0.0f) return MoveDirection::None;
    // A tie goes to the horizontal axis: (0.5, 0.5) gives Right.
    if (std::fabs(horizontal) >= std::fabs(vertical))
        return horizontal > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return vertical > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

int pick_neighbour(const Rect& from, const std::vector<Rect>& candidates, MoveDirection direction) {
    const engine::Vec2 d = unit_of(direction);
    if (d.x == 0.0f && d.y == 0.0f) return -1;
    const engine::Vec2 origin = from.center();
    // Less than a pixel ahead is beside, not ahead (buttons of one column or row).
    constexpr float kAhead = 1.0f;
    int best = -1;
    bool best_in_cone = false;
    float best_score = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        const engine::Vec2 c = candidates[static_cast<std::size_t>(i)].center();
        const float vx = c.x - origin.x;
        const float vy = c.y - origin.y;
        const float along = vx * d.x + vy * d.y;
        if (along < kAhead) continue;
        // Distance off the direction's axis, as `along` is the distance down it. For Right, a
        // centre 100 right and 30 down has along 100 and side 30, so it is in the cone.
        const float side = std::fabs(vx * d.y - vy * d.x);
        const bool in_cone = side <= along;
        // That centre scores 104.4 + 60 = 164.4 and loses to one 150 straight ahead.
        const float score = std::sqrt(vx * vx + vy * vy) + 2.0f * side;
        if (best_in_cone && !in_cone) continue;
        // The first centre in the cone replaces one outside it even with a worse score. Equal
        // scores keep the earlier index.
        if ((in_cone && !best_in_cone) || score < best_score) {
            best = i;
            best_in_cone = in_cone;
            best_score = score;
        }
    }
    return best;
}

int pick_first(const std::vector<Rect>& candidates) {
    int best = -1;
    float best_distance = std::numeric_limits<float>::max();
    for (int i = 0; i < static_cast<int>(candidates.size()); ++i) {
        const Rect& r = candidates[static_cast<std::size_t>(i)];
        const float distance = std::sqrt(r.x * r.x + r.y * r.y);
        if (distance < best_distance) {
            best = i;
            best_distance = distance;
        }
    }
    return best;
}

MoveDirection DirectionRepeat::update(MoveDirection held, float dt) {
    if (held != held_) {
        held_ = held;
        until_next_ = kFirstRepeat;
        return held;
    }
    if (held == MoveDirection::None) return MoveDirection::None;
    until_next_ -= dt;
    // A hair of slack so that frame times summing to the period (0.05 s x 8) count as it.
    if (until_next_ > 1e-4f) return MoveDirection::None;
    // Added, not assigned, so a slightly late frame shortens the next wait and the rhythm does not
    // drift.
    until_next_ += kRepeatEvery;
    if (until_next_ <= 0.0f) until_next_ = kRepeatEvery; // a long stall moves once, not many times
    return held;
}

} // namespace ui
