/*
 * Turns shader bodies that carry no version line into linked GL programs. build_program asks which
 * API is running, puts the matching header in front of each body, compiles both stages and links
 * them, so it needs a current context. A failure at any of these steps is logged with the driver's
 * text and comes back as 0, with the GL objects made on the way deleted.
 */
#include "platform/render/shader_source.h"

#include "platform/engine/log.h"

namespace render {

namespace {

GLuint compile(GLenum stage, const std::string& source) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        engine::log_error(std::string("renderer: shader does not compile: ") + log);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

const char* glsl_version_line(GlApi api) { return api == GlApi::Es ? "#version 300 es" : "#version 330 core"; }

std::string shader_source(GlApi api, GLenum stage, std::string_view body) {
    std::string out = glsl_version_line(api);
    // #version has to end its own line and come before all other code, so the header goes in front
    // of the body.
    out += '\n';
    if (api == GlApi::Es) {
        out += "precision highp float;\nprecision highp int;\n";
        if (stage == GL_FRAGMENT_SHADER) out += "precision mediump sampler2D;\n";
    }
    out += body;
    return out;
}

GLuint build_program(std::string_view vertex_body, std::string_view fragment_body) {
    const GlApi api = current_gl_api();
    GLuint vs = compile(GL_VERTEX_SHADER, shader_source(api, GL_VERTEX_SHADER, vertex_body));
    // A failed vertex stage skips the fragment stage, so one error is logged and fs is 0 with
    // nothing to delete.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, shader_source(api, GL_FRAGMENT_SHADER, fragment_body)) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it along with the program, which is then
    // the one object left to own.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        engine::log_error(std::string("renderer: shader program does not link: ") + log);
        glDeleteProgram(program);
        return 0;
    }
    return program;
}

} // namespace render
