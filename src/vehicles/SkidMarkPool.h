#pragma once
// The quads one wheel lays: each is a scene object named "Mark" with its own four-vertex
// mesh and the wheel's skid material, in world coordinates, shown for `kLifetime` seconds
// of game time. Marks are recycled oldest first instead of being created and destroyed:
// a sliding wheel lays one every frame, and a frame must not allocate. The pool grows
// while it is young (up to `kCapacity`) and then only reuses; the renderer batches every
// mark of one material into one draw call.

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
    static constexpr int kCapacity = 400;    // marks per wheel: 5 s at 80 frames a second

    // Lays one quad with the given corners and texture coordinates (triangles 0 1 2 and
    // 2 3 0, normals from the face). `holder` parents the marks, at the world origin.
    void lay(engine::SceneObject& holder, const std::shared_ptr<render::Material>& material,
             const std::array<engine::Vec3, 4>& corners, double now);
    // Hides the marks that have lived their time.
    void expire(double now);
    int live_count() const { return live_; }
    // Oldest first, i = 0 .. live_count() - 1 (tests, benchmarks).
    engine::SceneObject* live_mark(int i) const;

private:
    struct Slot {
        engine::Ref<engine::SceneObject> object;
        std::shared_ptr<render::Mesh> mesh;
        double expires = 0.0;
    };
    std::vector<Slot> slots_;
    int oldest_ = 0; // index of the oldest live mark
    int live_ = 0;
};
