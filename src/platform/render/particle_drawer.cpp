/*
 * Turns live particles into textured quads and issues one indexed draw call for an emitter that
 * has something to show. draw() gathers the emitters, has them write their billboard corners,
 * copies those into GPU vertices and uploads them to one shared vertex buffer. The CPU vectors and
 * the index buffer outlive the call, so a steady scene reuses their storage.
 */
#include "platform/render/particle_drawer.h"
#include "platform/render/gl.h"

#include <algorithm>

#include "platform/engine/engine.h"
#include "platform/engine/scene_object.h"
#include "platform/render/camera.h"
#include "platform/render/shader_program.h"
#include "platform/render/texture.h"

namespace render {

// An empty name or a failed lookup is stored as a null pointer, and such an entry draws with the
// white texture.
Texture& ParticleDrawer::texture_for(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end())
        it = textures_.emplace(name, name.empty() ? nullptr : Texture::named(name)).first;
    if (!it->second) return *Texture::named("white");
    return *it->second;
}

int ParticleDrawer::draw(const Camera& camera, SurfaceProgram& program) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return 0;
    e->find_components(emitters_);
    const std::vector<ParticleEmitter*>& emitters = emitters_;
    if (emitters.empty()) return 0;

    if (!gpu_.valid()) {
        gpu_.create();
        // Fresh buffers hold no indices, so a zero capacity forces the next emitter to upload
        // them.
        index_capacity_ = 0;
    }
    // The element buffer binding belongs to the vertex array, so this must come before the index
    // upload below; the GL_ARRAY_BUFFER binding does not, hence the explicit bind.
    glBindVertexArray(gpu_.vao.id);
    glBindBuffer(GL_ARRAY_BUFFER, gpu_.vbo.id);

    const engine::Vec3 right = camera.transform().right(), up = camera.transform().up();
    // Billboard corners are already in world space. The uniforms set from here on replace what the
    // last surface material left behind.
    set_uniform(program.model, engine::Mat4::identity());
    set_normal_matrix(program.normal_matrix, engine::Mat4::identity());
    set_uniform(program.color, engine::Color::white());
    set_uniform(program.tint, engine::Color::white());
    glUniform1i(program.lit, 0);
    glUniform4f(program.uv_transform, 1, 1, 0, 0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glActiveTexture(GL_TEXTURE0);

    int calls = 0;
    for (ParticleEmitter* emitter : emitters) {
        if (emitter->particle_count() == 0 || !camera.renders_layer(emitter->object().layer())) continue;
        // Room for the emitter's whole allowance at once, so its smoke thickening frame by
        // frame does not grow the buffers (and allocate) again and again.
        const std::size_t most_quads = static_cast<std::size_t>(std::max(0, emitter->max_particles));
        if (corners_.capacity() < most_quads * 4) corners_.reserve(most_quads * 4);
        if (vertices_.capacity() < most_quads * 4) vertices_.reserve(most_quads * 4);
        corners_.clear();
        emitter->build_billboards(right, up, corners_);
        const std::size_t quads = corners_.size() / 4;
        if (quads == 0) continue;
        vertices_.resize(quads * 4);
        for (std::size_t i = 0; i < quads * 4; ++i) {
            const BillboardVertex& b = corners_[i];
            vertices_[i] = {{b.position.x, b.position.y, b.position.z}, {0, 1, 0}, {b.uv.x, b.uv.y},
                            {b.color.r, b.color.g, b.color.b, b.color.a}};
        }
        // The emitters share this buffer, so an upload must be followed by its own draw before the
        // next one replaces it.
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(GpuVertex)),
                     vertices_.data(), GL_STREAM_DRAW);
        if (quads > index_capacity_) { // the same 0 1 2, 0 2 3 pattern for every quad
            // Live quads can outnumber the allowance if max_particles was lowered while particles
            // were still alive.
            const std::size_t wanted = std::max(quads, most_quads);
            indices_.clear();
            for (std::size_t q = 0; q < wanted; ++q) {
                auto b = static_cast<unsigned>(q * 4);
                // Quad 1 starts at vertex 4 and gets 4 5 6, 4 6 7.
                indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
            }
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices_.size() * sizeof(unsigned)),
                         indices_.data(), GL_DYNAMIC_DRAW);
            index_capacity_ = wanted;
        }
        if (emitter->additive) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glBindTexture(GL_TEXTURE_2D, texture_for(emitter->texture).gl_id());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr);
        ++calls;
    }
    return calls;
}

} // namespace render
