/*
 * Owns one vertex array and its two buffers, made together and deleted only while their names are
 * valid.
 */
#include "platform/render/vertex_buffers.h"
#include "platform/render/gl.h"

#include "platform/render/mesh.h"

namespace render {

VertexBuffers::~VertexBuffers() {
    if (vao.valid()) glDeleteVertexArrays(1, &vao.id);
    if (vbo.valid()) glDeleteBuffers(1, &vbo.id);
    if (ebo.valid()) glDeleteBuffers(1, &ebo.id);
}

void VertexBuffers::create() {
    vao = vbo = ebo = {0, gl_generation()};
    glGenVertexArrays(1, &vao.id);
    glGenBuffers(1, &vbo.id);
    glGenBuffers(1, &ebo.id);
    // The vertex array is bound first because it records the index buffer binding and the
    // attribute layout that follow.
    glBindVertexArray(vao.id);
    glBindBuffer(GL_ARRAY_BUFFER, vbo.id);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo.id);
    describe_gpu_vertex();
}

} // namespace render
