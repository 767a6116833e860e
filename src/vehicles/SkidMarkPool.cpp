#include "vehicles/SkidMarkPool.h"

#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"

using engine::Vec2;
using engine::Vec3;

namespace {
// U across the mark (1 on the + side), V along it from the previous edge to the current.
constexpr std::array<Vec2, 4> kUvs{Vec2{1, 0}, Vec2{0, 0}, Vec2{0, 1}, Vec2{1, 1}};
constexpr std::array<int, 6> kTriangles{0, 1, 2, 2, 3, 0};
} // namespace

void SkidMarkPool::lay(engine::SceneObject& holder, const std::shared_ptr<render::Material>& material,
                       const std::array<Vec3, 4>& corners, double now) {
    const int count = static_cast<int>(slots_.size());
    int index;
    if (live_ < count) {
        index = (oldest_ + live_) % count; // a hidden slot after the newest
    } else if (count < kCapacity) {
        if (slots_.empty()) slots_.reserve(kCapacity);
        Slot fresh;
        fresh.object = &holder.scene().create_object("Mark", &holder.transform());
        fresh.mesh = std::make_shared<render::Mesh>();
        auto* r = fresh.object->add_component<render::MeshRenderer>();
        r->set_mesh(fresh.mesh);
        r->set_material(material);
        // Every slot is live here: the new one goes just before the oldest in ring order,
        // which makes it the newest.
        index = oldest_;
        slots_.insert(slots_.begin() + oldest_, std::move(fresh));
        if (live_ > 0) oldest_ = oldest_ + 1;
    } else {
        index = oldest_; // full: the oldest mark goes early
        oldest_ = (oldest_ + 1) % count;
        --live_;
    }
    Slot& s = slots_[static_cast<std::size_t>(index)];
    Vec3 n = engine::cross(corners[1] - corners[0], corners[2] - corners[0]).normalized();
    if (n == Vec3{}) n = Vec3::up(); // the zero-length quad that opens a chain
    if (n.y < 0.0f) n = n * -1.0f;
    const std::array<Vec3, 4> normals{n, n, n, n};
    s.mesh->assign(corners, normals, kUvs, kTriangles);
    s.expires = now + kLifetime;
    if (s.object) s.object->set_active(true);
    ++live_;
}

void SkidMarkPool::expire(double now) {
    const int count = static_cast<int>(slots_.size());
    while (live_ > 0) {
        Slot& s = slots_[static_cast<std::size_t>(oldest_)];
        if (s.expires > now) break;
        if (s.object) s.object->set_active(false);
        oldest_ = (oldest_ + 1) % count;
        --live_;
    }
    if (live_ == 0) oldest_ = 0;
}

engine::SceneObject* SkidMarkPool::live_mark(int i) const {
    if (i < 0 || i >= live_) return nullptr;
    const int count = static_cast<int>(slots_.size());
    return slots_[static_cast<std::size_t>((oldest_ + i) % count)].object.get();
}
