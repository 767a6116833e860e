#pragma once
// A vertex array with its vertex and index buffers, laid out as GpuVertex (mesh.h): what a
// mesh, a batch and the particle drawer each draw from. Deleted with their owner while the
// context they were made in lives.

#include "platform/render/gl_name.h"

namespace render {

class VertexBuffers {
public:
    VertexBuffers() = default;
    ~VertexBuffers();
    VertexBuffers(const VertexBuffers&) = delete;
    VertexBuffers& operator=(const VertexBuffers&) = delete;

    // False before create() and once the context they were made in has gone.
    bool valid() const { return vao.valid(); }
    // Makes the three in the current context, bound, with the GpuVertex layout described.
    void create();

    GlName vao, vbo, ebo;
};

} // namespace render
