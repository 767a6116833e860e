#include "platform/anim/two_bone_ik.h"

#include <cmath>

namespace anim {

using engine::Quat;
using engine::Vec3;

namespace {

// A direction perpendicular to `axis`, as close to `wanted` as it gets.
Vec3 perpendicular_towards(Vec3 axis, Vec3 wanted, Vec3 fallback) {
    Vec3 p = engine::project_on_plane(wanted, axis);
    if (p.sqr_length() > 1e-8f) return p.normalized();
    p = engine::project_on_plane(fallback, axis);
    if (p.sqr_length() > 1e-8f) return p.normalized();
    p = engine::cross(axis, std::fabs(axis.y) < 0.9f ? Vec3::up() : Vec3::right());
    return p.normalized();
}

void turn_bone(engine::Transform& bone, Vec3 from_direction, Vec3 to_direction) {
    if (from_direction.sqr_length() < 1e-12f || to_direction.sqr_length() < 1e-12f) return;
    bone.set_rotation(Quat::from_to_rotation(from_direction, to_direction) * bone.rotation());
}

} // namespace

void solve_two_bone_ik(engine::Transform& root, engine::Transform& mid, engine::Transform& tip,
                       Vec3 target, Vec3 hint, float weight) {
    weight = engine::clamp01(weight);
    if (weight <= 0.0f) return;
    Vec3 a = root.position(), b = mid.position(), c = tip.position();
    float upper = engine::distance(a, b), lower = engine::distance(b, c);
    if (upper < 1e-6f || lower < 1e-6f) return;

    Vec3 goal = engine::lerp(c, target, weight);
    Vec3 to_goal = goal - a;
    float reach = to_goal.length();
    Vec3 axis = reach > 1e-6f ? to_goal / reach : (c - a).normalized();
    if (axis.sqr_length() < 1e-12f) return;
    // Out of reach: straight. Too close: as folded as the lengths allow.
    reach = engine::clamp(reach, std::fabs(upper - lower), upper + lower);

    Vec3 bend = perpendicular_towards(axis, hint - a, b - a);
    // Law of cosines: where the elbow sits along the axis and away from it.
    float along = (upper * upper - lower * lower + reach * reach) / (2.0f * reach);
    float away = std::sqrt(std::max(0.0f, upper * upper - along * along));
    Vec3 elbow = a + axis * along + bend * away;
    Vec3 hand = a + axis * reach;

    turn_bone(root, b - a, elbow - a);
    Vec3 mid_now = mid.position();
    turn_bone(mid, tip.position() - mid_now, hand - mid_now);
}

} // namespace anim
