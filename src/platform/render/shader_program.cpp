/*
 * Holds the surface shaders, builds them on first use, and offers small helpers that send engine
 * types to uniforms. use() must succeed before the public locations mean anything, and it leaves
 * the program current, which the helpers rely on because glUniform calls write to whichever
 * program is current. Uniform names are spelled both in the shader text and in use(), and the two
 * must match.
 */
#include "platform/render/shader_program.h"

#include "platform/render/shader_source.h"

namespace render {

namespace {

// Bodies only: shader_source.h adds the version line and precision of the context.
const char* kVertexSource = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat4 u_view_projection;
uniform mat3 u_normal_matrix;
uniform vec3 u_camera_position;
uniform vec4 u_uv_transform; // scale xy, offset zw
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
out float v_distance;
void main() {
    vec4 world = u_model * vec4(a_position, 1.0);
    gl_Position = u_view_projection * world;
    v_normal = u_normal_matrix * a_normal;
    v_uv = a_uv * u_uv_transform.xy + u_uv_transform.zw;
    v_color = a_color;
    v_distance = length(world.xyz - u_camera_position);
}
)";

// Lighting scales only the colour, and fog then blends that result towards the fog colour, so
// alpha passes through both untouched. The normal is normalised again because interpolation and
// the normal matrix change its length. Unlit surfaces skip the light but still receive fog.
const char* kFragmentSource = R"(
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
in float v_distance;
uniform sampler2D u_texture;
uniform vec4 u_color;
uniform vec4 u_tint;
uniform int u_lit;
uniform vec3 u_light_direction; // where the light travels
uniform vec3 u_light_color;     // colour times intensity
uniform vec3 u_ambient;
uniform int u_fog_mode;         // 0 none, 1 linear, 2 exponential, 3 exponential squared
uniform vec3 u_fog_color;
uniform vec3 u_fog_params;      // start, end, density
out vec4 frag_color;
void main() {
    // Mesh coordinates count v up from the bottom; textures are stored top row first.
    vec4 base = texture(u_texture, vec2(v_uv.x, 1.0 - v_uv.y)) * u_color * u_tint * v_color;
    vec3 rgb = base.rgb;
    if (u_lit != 0) {
        vec3 n = normalize(v_normal);
        float diffuse = max(dot(n, -u_light_direction), 0.0);
        rgb = base.rgb * (u_ambient + u_light_color * diffuse);
    }
    float visibility = 1.0;
    if (u_fog_mode == 1) {
        float span = u_fog_params.y - u_fog_params.x;
        visibility = span > 0.0 ? clamp((u_fog_params.y - v_distance) / span, 0.0, 1.0)
                                : (v_distance < u_fog_params.y ? 1.0 : 0.0);
    } else if (u_fog_mode == 2) {
        visibility = exp(-u_fog_params.z * v_distance);
    } else if (u_fog_mode == 3) {
        float d = u_fog_params.z * v_distance;
        visibility = exp(-d * d);
    }
    frag_color = vec4(mix(u_fog_color, rgb, visibility), base.a);
}
)";

} // namespace

SurfaceProgram::~SurfaceProgram() {
    if (program_.valid()) glDeleteProgram(program_.id);
}

bool SurfaceProgram::use() {
    if (program_.valid()) {
        glUseProgram(program_.id);
        return true;
    }
    // A refused build is remembered, so the driver is not asked to compile the same source again
    // on every frame.
    if (failed_) return false;
    GLuint p = build_program(kVertexSource, kFragmentSource);
    if (!p) {
        failed_ = true;
        return false;
    }
    // The name is stored with the context generation it was made in, as GL names mean nothing in
    // another context.
    program_ = {p, gl_generation()};
    // Locations belong to this one build and are fetched again after each. A uniform the compiler
    // dropped gives -1, which glUniform calls ignore.
    model = glGetUniformLocation(p, "u_model");
    view_projection = glGetUniformLocation(p, "u_view_projection");
    normal_matrix = glGetUniformLocation(p, "u_normal_matrix");
    camera_position = glGetUniformLocation(p, "u_camera_position");
    uv_transform = glGetUniformLocation(p, "u_uv_transform");
    texture = glGetUniformLocation(p, "u_texture");
    color = glGetUniformLocation(p, "u_color");
    tint = glGetUniformLocation(p, "u_tint");
    lit = glGetUniformLocation(p, "u_lit");
    light_direction = glGetUniformLocation(p, "u_light_direction");
    light_color = glGetUniformLocation(p, "u_light_color");
    ambient = glGetUniformLocation(p, "u_ambient");
    fog_mode = glGetUniformLocation(p, "u_fog_mode");
    fog_color = glGetUniformLocation(p, "u_fog_color");
    fog_params = glGetUniformLocation(p, "u_fog_params");
    glUseProgram(p);
    // The sampler reads texture unit 0, the unit bind_material activates. It is set once here,
    // since the value stays with the program, and only after glUseProgram.
    glUniform1i(texture, 0);
    return true;
}

// GL_FALSE means no transpose, so the array must already be column by column.
void set_uniform(GLint location, const engine::Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, m.m); }
void set_uniform(GLint location, engine::Color c) { glUniform4f(location, c.r, c.g, c.b, c.a); }
void set_uniform(GLint location, engine::Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }

// Under a scale of 2 along x, the surface direction (1, -1, 0) becomes (2, -1, 0). The inverse
// transpose turns its normal (1, 1, 0) into (0.5, 1, 0), and the dot product stays 1 - 1 = 0; the
// model matrix itself would give (2, 1, 0) and tilt the normal. Swapping the indices in inv.at(c,
// r) does the transposing.
void set_normal_matrix(GLint location, const engine::Mat4& model) {
    engine::Mat4 inv = model.inverse();
    float n[9];
    // Transpose of the inverse, column-major.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) n[c * 3 + r] = inv.at(c, r);
    glUniformMatrix3fv(location, 1, GL_FALSE, n);
}

} // namespace render
