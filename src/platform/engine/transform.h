#pragma once
// Position, rotation and scale of a scene object, with parent and children.
// Local values are stored; world values are computed through the parent chain.

#include <string_view>
#include <vector>

#include "platform/engine/math.h"

namespace engine {

class SceneObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(SceneObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    SceneObject& object() const { return *owner_; }

    // ---- local ----
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p) { local_position_ = p; }
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(const Quat& r) { local_rotation_ = r.normalized(); }
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s) { local_scale_ = s; }
    Vec3 local_euler_angles() const { return local_rotation_.euler_angles(); }
    void set_local_euler_angles(Vec3 e) { local_rotation_ = Quat::euler(e); }

    // ---- world ----
    Vec3 position() const;
    void set_position(Vec3 p);
    Quat rotation() const;
    void set_rotation(const Quat& r);
    Vec3 euler_angles() const { return rotation().euler_angles(); }
    void set_euler_angles(Vec3 e) { set_rotation(Quat::euler(e)); }
    // World scale, ignoring any shear from rotated non-uniform parents.
    Vec3 lossy_scale() const;
    void set_position_and_rotation(Vec3 p, const Quat& r);

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Mat4 local_to_world() const;
    Mat4 world_to_local() const { return local_to_world().inverse(); }
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const { return rotation() * local; }
    Vec3 inverse_transform_direction(Vec3 world) const { return rotation().inverse() * world; }
    Vec3 transform_vector(Vec3 local) const; // with scale
    Vec3 inverse_transform_vector(Vec3 world) const;

    void translate(Vec3 delta, Space space = Space::Self);
    void rotate(Vec3 euler_degrees, Space space = Space::Self);
    void rotate_around(Vec3 point, Vec3 axis, float degrees);
    void look_at(Vec3 world_target, Vec3 world_up = Vec3::up());

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    Transform& root();
    // Keeps the world pose by default. A parent in another scene moves the object (and its
    // children) into that scene. Refuses (and logs) a parent that would make a cycle.
    void set_parent(Transform* new_parent, bool keep_world_pose = true);
    const std::vector<Transform*>& children() const { return children_; }
    int child_count() const { return static_cast<int>(children_.size()); }
    Transform* child(int index) const;
    int sibling_index() const;
    void set_sibling_index(int index);
    // Child by name, or by a path of names separated by '/'; nullptr when absent.
    Transform* find(std::string_view path) const;
    bool is_child_of(const Transform& other) const; // true for itself too

private:
    friend class SceneObject;
    friend class Scene;
    friend class Engine;
    SceneObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 local_position_{};
    Quat local_rotation_{};
    Vec3 local_scale_{1, 1, 1};
};

} // namespace engine
