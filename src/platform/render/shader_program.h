#pragma once
// The renderer's GLSL program: lit and unlit surfaces in one program (a uniform switches
// lighting), with distance fog. Compiled once per GL context, desktop or ES (shader_source.h).

#include "platform/engine/math.h"
#include "platform/render/gl.h"

namespace render {

class SurfaceProgram {
public:
    ~SurfaceProgram();
    // Compiles when missing in this context; false (logged once) when the driver refuses.
    bool use();

    GLint model = -1, view_projection = -1, normal_matrix = -1, camera_position = -1;
    GLint uv_transform = -1, texture = -1, color = -1, tint = -1, lit = -1;
    GLint light_direction = -1, light_color = -1, ambient = -1;
    GLint fog_mode = -1, fog_color = -1, fog_params = -1;

private:
    GlName program_;
    bool failed_ = false;
};

void set_uniform(GLint location, const engine::Mat4& m);
void set_uniform(GLint location, engine::Color c);
void set_uniform(GLint location, engine::Vec3 v);
// The inverse transpose of the upper 3 x 3 (normals under non-uniform scale).
void set_normal_matrix(GLint location, const engine::Mat4& model);

} // namespace render
