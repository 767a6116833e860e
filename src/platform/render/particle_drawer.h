#pragma once
// Draws the live particles of every active emitter as camera-facing quads, after a
// camera's surfaces: blended (or additive), depth-tested but not depth-writing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/mesh.h"
#include "platform/render/particle_emitter.h"
#include "platform/render/texture.h"

namespace render {

class Camera;
class SurfaceProgram;

class ParticleDrawer {
public:
    // Returns the draw calls made. `program` is in use with the camera's uniforms set.
    int draw(const Camera& camera, SurfaceProgram& program);

private:
    Texture& texture_for(const std::string& name);

    std::map<std::string, std::shared_ptr<Texture>> textures_; // misses too: looked up once
    VertexBuffers gpu_;
    std::vector<ParticleEmitter*> emitters_; // this frame's, storage kept
    std::vector<BillboardVertex> corners_;
    std::vector<GpuVertex> vertices_;
    std::vector<unsigned> indices_;
    std::size_t index_capacity_ = 0; // quads whose indices are in gpu_.ebo
};

} // namespace render
