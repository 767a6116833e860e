/*
 * Turns a scene's static colliders into one triangle set for the bake, returned by value. Each
 * collider is checked against the live state of its object and then converted according to its
 * runtime type. A type without a branch, such as a character controller, adds nothing and raises
 * no error.
 */
#include "platform/nav/scene_geometry.h"

#include <algorithm>

#include "platform/physics/colliders.h"

namespace nav {

namespace {

using engine::Mat4;
using engine::Vec3;

float largest_axis(Vec3 v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

void add_collider(NavGeometry& out, const physics::Collider& collider) {
    const engine::Transform& t = collider.transform();
    Mat4 local_to_world = t.local_to_world();
    if (auto* box = dynamic_cast<const physics::BoxCollider*>(&collider)) {
        out.add_box(local_to_world, box->center, box->size);
    } else if (auto* mesh = dynamic_cast<const physics::MeshCollider*>(&collider)) {
        out.add_mesh(local_to_world, mesh->vertices, mesh->triangles);
    } else if (auto* sphere = dynamic_cast<const physics::SphereCollider*>(&collider)) {
        // The physics layer scales a sphere by its largest axis, so the box does too.
        float d = 2.0f * sphere->radius * largest_axis(t.lossy_scale());
        // The scale is already in d, so the pose carries rotation and position only;
        // local_to_world would apply it twice. Radius 0.5 under scale (1, 3, 2) gives a cube of 3
        // m.
        Mat4 pose = Mat4::trs(t.transform_point(sphere->center), t.rotation(), Vec3::one());
        out.add_box(pose, Vec3::zero(), {d, d, d});
    } else if (auto* capsule = dynamic_cast<const physics::CapsuleCollider*>(&collider)) {
        float d = 2.0f * capsule->radius;
        Vec3 size{d, d, d};
        // A height below the diameter counts as the diameter: radius 0.5 with height 0.4 gives a
        // cube of 1 m before scaling. The clamp keeps a bad direction from indexing outside the
        // vector.
        size[std::clamp(capsule->direction, 0, 2)] = std::max(capsule->height, d);
        out.add_box(local_to_world, capsule->center, size);
    }
}

} // namespace

NavGeometry collect_navigation_geometry(const engine::Scene& scene) {
    NavGeometry out;
    for (const auto& object : scene.objects()) {
        if (object->destroy_pending() || !object->active_in_hierarchy()) continue;
        for (physics::Collider* c : object->get_components<physics::Collider>()) {
            if (!c->navigation_static || !c->active_and_enabled() || c->attached_rigidbody()) continue;
            add_collider(out, *c);
        }
    }
    return out;
}

} // namespace nav
