#pragma once
// Merges small meshes that share a material (and layer) into one vertex buffer, already in
// world space, so hundreds of run-time meshes cost one draw call. A batch is rebuilt only
// when its list of (mesh, version, world matrix) differs from the previous frame's.

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/engine/math.h"
#include "platform/render/vertex_buffers.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace render {

class DynamicBatcher {
public:
    struct Entry {
        const Mesh* mesh;
        std::uint64_t version;
        engine::Mat4 world;
        bool operator==(const Entry& o) const;
    };
    struct Batch {
        std::shared_ptr<Material> material; // held, so the key's address cannot be reused
        int layer = 0;
        std::vector<Entry> entries, previous;
        std::vector<const Mesh*> meshes; // with entries, for the rebuild
        engine::Vec3 center{};
        float radius = 0.0f;
        int index_count = 0;
        bool used = false;
        VertexBuffers gpu;
    };

    ~DynamicBatcher();
    void begin_frame();
    void add(const std::shared_ptr<Material>& material, int layer, const Mesh& mesh,
             const engine::Mat4& world);
    // Rebuilds what changed (needs a GL context), drops batches nobody used this frame.
    void finish();
    const std::vector<Batch*>& batches() const { return live_; }
    int rebuilds() const { return rebuilds_; } // this frame

private:
    void rebuild(Batch& batch);
    std::map<std::pair<const Material*, int>, std::unique_ptr<Batch>> batches_;
    std::vector<Batch*> live_;
    int rebuilds_ = 0;
    std::vector<GpuVertex> vertices_; // scratch, kept for its capacity
    std::vector<unsigned> indices_;
};

} // namespace render
