#pragma once
// Shaders are written once, in the GLSL that OpenGL 3.3 core and OpenGL ES 3.0 share
// (`in`/`out`, `texture()`, explicit attribute locations, one `out vec4` in the fragment
// stage), without a version line. The context they compile in supplies it, and on ES the
// default precisions: high for floats and ints in both stages, so a uniform that both
// stages read has the same precision in each (ES refuses to link otherwise).

#include <string>
#include <string_view>

#include "platform/render/gl.h"
#include "platform/render/gl_context.h"

namespace render {

// "#version 330 core" or "#version 300 es"; also what Dear ImGui's back end is given.
const char* glsl_version_line(GlApi api);

// The whole source of one stage for `api`.
std::string shader_source(GlApi api, GLenum stage, std::string_view body);

// Compiles and links a program from the two bodies in the running context. 0 (logged)
// when the driver refuses either stage or the link.
GLuint build_program(std::string_view vertex_body, std::string_view fragment_body);

} // namespace render
