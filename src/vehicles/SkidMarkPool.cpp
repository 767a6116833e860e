/*
 * Turns the corners a wheel hands over into quads held in a fixed ring of mesh slots. lay() builds
 * the storage on its first call, takes the slot after the newest live quad and writes the corners
 * there, while expire() works from the oldest end. Both change the vertex arrays kept here and
 * mark the chunk dirty, and upload() then sends the dirty chunks to their meshes. The live quads
 * are the `live_` slots from `oldest_` on, wrapping at `kCapacity`, and `expires_` uses the same
 * slot numbers.
 */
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

void SkidMarkPool::build(engine::SceneObject& holder, const std::shared_ptr<render::Material>& material) {
    // A non-empty `chunks_` is what tells lay() that the storage exists, so the holder and
    // material of the first mark serve for all later ones.
    chunks_.resize(kChunks);
    expires_.assign(kCapacity, 0.0);
    for (Chunk& c : chunks_) {
        c.vertices.assign(kChunkQuads * 4, Vec3{});
        c.normals.assign(kChunkQuads * 4, Vec3::up());
        c.uvs.resize(kChunkQuads * 4);
        c.triangles.resize(kChunkQuads * 6);
        for (int q = 0; q < kChunkQuads; ++q)
            for (int k = 0; k < 4; ++k) c.uvs[static_cast<std::size_t>(q * 4 + k)] = kUvs[static_cast<std::size_t>(k)];
        // Quads share no vertices, so the indices of quad q start at q * 4: quad 3 gets 12 13 14
        // 14 15 12.
        for (int q = 0; q < kChunkQuads; ++q)
            for (int k = 0; k < 6; ++k)
                c.triangles[static_cast<std::size_t>(q * 6 + k)] = q * 4 + kTriangles[static_cast<std::size_t>(k)];
        c.mesh = std::make_shared<render::Mesh>();
        c.mesh->assign(c.vertices, c.normals, c.uvs, c.triangles);
        c.object = &holder.scene().create_object("Marks", &holder.transform());
        auto* r = c.object->add_component<render::MeshRenderer>();
        r->set_mesh(c.mesh);
        r->set_material(material);
        c.object->set_active(false);
    }
}

void SkidMarkPool::lay(engine::SceneObject& holder, const std::shared_ptr<render::Material>& material,
                       const std::array<Vec3, 4>& corners, double now) {
    if (chunks_.empty()) build(holder, material);
    if (live_ == kCapacity) { // full: the oldest mark goes early
        fold(oldest_);
        oldest_ = (oldest_ + 1) % kCapacity;
        --live_;
    }
    // After a full ring gave up its oldest quad this is the slot just folded: with `oldest_` moved
    // from 7 to 8, (8 + 399) % 400 = 7.
    const int slot = slot_of(live_);
    Chunk& c = chunks_[static_cast<std::size_t>(slot / kChunkQuads)];
    // Slot 137 is quad 37 of chunk 2, so its vertices start at 148.
    const std::size_t base = static_cast<std::size_t>((slot % kChunkQuads) * 4);
    Vec3 n = engine::cross(corners[1] - corners[0], corners[2] - corners[0]).normalized();
    if (n == Vec3{}) n = Vec3::up(); // the zero-length quad that opens a chain
    // Corners may wind either way, so the normal is turned to the upper side.
    if (n.y < 0.0f) n = n * -1.0f;
    for (std::size_t k = 0; k < 4; ++k) {
        c.vertices[base + k] = corners[k];
        c.normals[base + k] = n;
    }
    if (c.live++ == 0 && c.object) c.object->set_active(true);
    c.dirty = true;
    expires_[static_cast<std::size_t>(slot)] = now + kLifetime;
    ++live_;
    upload();
}

void SkidMarkPool::fold(int slot) {
    Chunk& c = chunks_[static_cast<std::size_t>(slot / kChunkQuads)];
    const std::size_t base = static_cast<std::size_t>((slot % kChunkQuads) * 4);
    // Only the positions collapse; the triangles stay in the index array with zero area.
    for (std::size_t k = 1; k < 4; ++k) c.vertices[base + k] = c.vertices[base];
    if (--c.live == 0 && c.object) c.object->set_active(false);
    c.dirty = true;
}

void SkidMarkPool::expire(double now) {
    bool any = false;
    // Stopping at the first unexpired quad is enough as long as `now` does not run backwards
    // between marks, since expiry times then rise from the oldest on.
    while (live_ > 0 && expires_[static_cast<std::size_t>(oldest_)] <= now) {
        fold(oldest_);
        oldest_ = (oldest_ + 1) % kCapacity;
        --live_;
        any = true;
    }
    if (any) upload();
}

void SkidMarkPool::upload() {
    for (Chunk& c : chunks_)
        if (c.dirty) {
            c.mesh->assign(c.vertices, c.normals, c.uvs, c.triangles);
            c.dirty = false;
        }
}

std::array<Vec3, 4> SkidMarkPool::quad(int i) const {
    if (i < 0 || i >= live_) return {};
    const int slot = slot_of(i);
    const Chunk& c = chunks_[static_cast<std::size_t>(slot / kChunkQuads)];
    const std::size_t base = static_cast<std::size_t>((slot % kChunkQuads) * 4);
    return {c.vertices[base], c.vertices[base + 1], c.vertices[base + 2], c.vertices[base + 3]};
}

std::array<Vec2, 4> SkidMarkPool::quad_uvs(int i) const {
    if (i < 0 || i >= live_) return {};
    const int slot = slot_of(i);
    const Chunk& c = chunks_[static_cast<std::size_t>(slot / kChunkQuads)];
    const std::size_t base = static_cast<std::size_t>((slot % kChunkQuads) * 4);
    return {c.uvs[base], c.uvs[base + 1], c.uvs[base + 2], c.uvs[base + 3]};
}

int SkidMarkPool::visible_chunks() const {
    int n = 0;
    for (const Chunk& c : chunks_) n += c.object && c.object->active_self() ? 1 : 0;
    return n;
}
