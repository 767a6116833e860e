/*
 * Derives world position, rotation and scale from stored local values by walking the parent chain
 * on each call, and edits the parent and child links. No world value is cached, so moving a parent
 * moves everything below it with no update step, at a cost that grows with depth. World setters
 * turn their argument into parent space and store the result as a local value. A link lives in two
 * places, parent_ here and children_ in the parent, and both must change together, as in
 * set_parent.
 */
#include "platform/engine/transform.h"

#include <algorithm>

#include "platform/engine/check.h"
#include "platform/engine/engine_impl.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_object.h"

namespace engine {

namespace {
// Gives 0 for a near-zero divisor, so a parent flattened on one axis yields a local scale of 0
// there instead of infinity or NaN.
float safe_divide(float a, float b) { return std::fabs(b) > 1e-12f ? a / b : 0.0f; }
} // namespace

// ---- world ----

Vec3 Transform::position() const {
    return parent_ ? parent_->local_to_world().multiply_point(local_position_) : local_position_;
}

void Transform::set_position(Vec3 p) {
    local_position_ = parent_ ? parent_->world_to_local().multiply_point(p) : p;
}

Quat Transform::rotation() const {
    return parent_ ? (parent_->rotation() * local_rotation_).normalized() : local_rotation_;
}

void Transform::set_rotation(const Quat& r) {
    // Solves parent * local = r for the local rotation by undoing the parent's on the left.
    local_rotation_ = parent_ ? (parent_->rotation().inverse() * r).normalized() : r.normalized();
}

Vec3 Transform::lossy_scale() const {
    return parent_ ? scale(parent_->lossy_scale(), local_scale_) : local_scale_;
}

void Transform::set_position_and_rotation(Vec3 p, const Quat& r) {
    set_position(p);
    set_rotation(r);
}

Mat4 Transform::local_to_world() const {
    Mat4 local = Mat4::trs(local_position_, local_rotation_, local_scale_);
    return parent_ ? parent_->local_to_world() * local : local;
}

Vec3 Transform::transform_point(Vec3 local) const { return local_to_world().multiply_point(local); }

Vec3 Transform::inverse_transform_point(Vec3 world) const {
    return world_to_local().multiply_point(world);
}

Vec3 Transform::transform_vector(Vec3 local) const { return local_to_world().multiply_vector(local); }

Vec3 Transform::inverse_transform_vector(Vec3 world) const {
    return world_to_local().multiply_vector(world);
}

void Transform::translate(Vec3 delta, Space space) {
    // Self turns delta by the rotation but does not scale it, so a length of 1 stays one world
    // unit on a scaled object.
    set_position(position() + (space == Space::Self ? transform_direction(delta) : delta));
}

void Transform::rotate(Vec3 euler_degrees, Space space) {
    Quat q = Quat::euler(euler_degrees);
    // Multiplying q on the right turns about the object's own axes, on the left about the world's.
    // The first does not involve the parent, so it works on the local value directly.
    if (space == Space::Self) local_rotation_ = (local_rotation_ * q).normalized();
    else set_rotation(q * rotation());
}

void Transform::rotate_around(Vec3 point, Vec3 axis, float degrees) {
    Quat q = Quat::angle_axis(degrees, axis);
    // Turns the offset from the pivot, then adds the pivot back: with the pivot at x = 5 and the
    // object at x = 7, 180 degrees about the up axis carries it to x = 3.
    set_position(point + q * (position() - point));
    set_rotation(q * rotation());
}

void Transform::look_at(Vec3 world_target, Vec3 world_up) {
    Vec3 dir = world_target - position();
    // A target at the object's own position gives no direction to face, so the rotation stays as
    // it was.
    if (dir.sqr_length() < kEpsilon) return;
    set_rotation(Quat::look_rotation(dir, world_up));
}

// ---- hierarchy ----

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

void Transform::set_parent(Transform* new_parent, bool keep_world_pose) {
    if (new_parent == parent_) return;
    // A cycle would make root() loop forever and the world getters recurse without end.
    if (new_parent && new_parent->is_child_of(*this)) {
        log_error("set_parent: \"" + owner_->name() + "\" cannot be put under \"" +
                  new_parent->owner_->name() + "\", which is itself or below it; the parent is unchanged");
        return;
    }
    // Read the world pose before the links change; afterwards these getters would go through the
    // new parent.
    const Vec3 world_position = position();
    const Quat world_rotation = rotation();
    const Vec3 world_scale = lossy_scale();

    ++Engine::impl_of(owner_->scene().engine()).structure_version;
    if (parent_) std::erase(parent_->children_, this);
    parent_ = new_parent;
    if (parent_) {
        parent_->children_.push_back(this);
        Scene& target = parent_->owner_->scene();
        IRONCONVOY_CHECK(&target.engine() == &owner_->scene().engine(),
                         "an object was put under a parent that belongs to another engine");
        if (&target != &owner_->scene())
            Engine::impl_of(target.engine()).move_to_scene(*owner_, target);
    }

    if (keep_world_pose) {
        set_position(world_position);
        set_rotation(world_rotation);
        Vec3 ps = parent_ ? parent_->lossy_scale() : Vec3::one();
        // A world scale of 2 under a parent scale of 4 is stored as 0.5.
        local_scale_ = {safe_divide(world_scale.x, ps.x), safe_divide(world_scale.y, ps.y),
                        safe_divide(world_scale.z, ps.z)};
    }
    owner_->refresh_active_in_hierarchy();
}

Transform* Transform::child(int index) const {
    if (index < 0 || index >= child_count()) return nullptr;
    return children_[index];
}

int Transform::sibling_index() const {
    if (parent_) {
        auto& siblings = parent_->children_;
        return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
    }
    std::vector<SceneObject*> roots = owner_->scene().root_objects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
}

void Transform::set_sibling_index(int index) {
    ++Engine::impl_of(owner_->scene().engine()).structure_version;
    if (parent_) {
        auto& siblings = parent_->children_;
        std::erase(siblings, this);
        // Clamped after the erase, when the list is one shorter: with three children, index 5
        // becomes 2, which is the end of the remaining two.
        index = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + index, this);
        return;
    }
    // Roots are ordered by their place in the scene's object list.
    auto& objects = owner_->scene().objects_;
    auto self = std::find_if(objects.begin(), objects.end(),
                             [this](const auto& p) { return p.get() == owner_; });
    if (self == objects.end()) return;
    // Take ownership out of the slot first; erasing it while it still owned the object would
    // destroy the object and this transform with it.
    std::unique_ptr<SceneObject> moving = std::move(*self);
    objects.erase(self);
    auto at = objects.end();
    int seen = 0;
    // The list also holds parented objects, so only live roots are counted. Moving A to index 1 in
    // A, B, C leaves B, C, stops at C and gives B, A, C. An index past the last root leaves `at`
    // at the end.
    for (auto it = objects.begin(); it != objects.end(); ++it)
        if (!(*it)->transform().parent_ && !(*it)->destroy_pending()) {
            if (seen == index) {
                at = it;
                break;
            }
            ++seen;
        }
    objects.insert(at, std::move(moving));
}

Transform* Transform::find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
        // Empty parts are skipped, so "a//b" and "/a/b" both mean "a/b".
        if (name.empty()) continue;
        const Transform* next = nullptr;
        // The first live child with the name wins, and the search does not come back to try a
        // later sibling of the same name.
        for (Transform* c : t->children_)
            if (!c->owner_->destroy_pending() && c->owner_->name() == name) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        t = next;
    }
    // Still being at the start means the path held no names, which counts as not found.
    return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::is_child_of(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

} // namespace engine
