#pragma once
// The quads one wheel lays, each shown for `kLifetime` seconds of game time, in world
// coordinates. A sliding wheel lays one every frame and a frame must not allocate, so the
// quads live in a ring of fixed size, recycled oldest first, and are drawn from a few
// meshes of `kChunkQuads` quads each ("Marks" objects under the wheel's holder). Each chunk
// is small enough for the renderer to batch, so all marks of one material cost one draw
// call; a quad that has lived its time is folded to a point, and a chunk with none alive
// is hidden. The storage is made on the first mark.

#include <array>
#include <memory>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/object.h"

namespace engine {
class SceneObject;
}
namespace render {
class Material;
class Mesh;
}

class SkidMarkPool {
public:
    static constexpr double kLifetime = 5.0; // seconds a mark stays
    static constexpr int kChunkQuads = 50;   // quads per mesh: 200 vertices, under the batching limit
    static constexpr int kChunks = 8;
    static constexpr int kCapacity = kChunkQuads * kChunks; // 5 s at 80 frames a second

    // Lays one quad with the given corners (triangles 0 1 2 and 2 3 0, normals from the face).
    // `holder` parents the chunks, at the world origin.
    void lay(engine::SceneObject& holder, const std::shared_ptr<render::Material>& material,
             const std::array<engine::Vec3, 4>& corners, double now);
    // Folds away the quads that have lived their time.
    void expire(double now);
    int live_count() const { return live_; }
    // The corners of live quad i, oldest first (tests, benchmarks).
    std::array<engine::Vec3, 4> quad(int i) const;
    std::array<engine::Vec2, 4> quad_uvs(int i) const;
    // Chunk objects that show at least one live quad.
    int visible_chunks() const;

private:
    struct Chunk {
        engine::Ref<engine::SceneObject> object;
        std::shared_ptr<render::Mesh> mesh;
        std::vector<engine::Vec3> vertices, normals;
        std::vector<engine::Vec2> uvs;
        std::vector<int> triangles;
        int live = 0;
        bool dirty = false;
    };
    void build(engine::SceneObject& holder, const std::shared_ptr<render::Material>& material);
    void fold(int slot);
    void upload();
    int slot_of(int i) const { return (oldest_ + i) % kCapacity; }

    std::vector<Chunk> chunks_;
    std::vector<double> expires_; // per slot
    int oldest_ = 0;
    int live_ = 0;
};
