#include "platform/render/gl_context.h"

#include <SDL.h>

#if defined(__linux__) && !defined(__ANDROID__)
#include <dlfcn.h>
#include <link.h>
#endif

#include <cstring>
#include <string>

#include "platform/engine/log.h"
#include "platform/render/gl.h"

namespace render {

namespace {

GlApi g_api = GlApi::Desktop;

bool version_says_es(const char* version) {
    return version && std::strncmp(version, "OpenGL ES", 9) == 0;
}

// Closing an EGL window makes SDL terminate its EGL display, and Mesa then unloads its
// driver; the next window loads it all again. Windows come and go (tests open hundreds), so
// the ES driver stays loaded for the process, as the desktop GL library does.
void keep_es_driver_loaded() {
#if defined(__linux__) && !defined(__ANDROID__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void*) {
            const char* name = info->dlpi_name;
            if (!name || !*name) return 0;
            for (const char* part : {"libEGL", "libGLES", "_dri.so", "libgallium", "libglapi"})
                if (std::strstr(name, part)) {
                    dlopen(name, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
                    break;
                }
            return 0;
        },
        nullptr);
#endif
}

} // namespace

GlApi default_gl_api() {
#ifdef __ANDROID__
    return GlApi::Es;
#else
    // Lets a whole test pass (or any run) use ES without a flag on every window.
    const char* forced = SDL_getenv("IRONCONVOY_GL");
    if (forced && std::strcmp(forced, "es") == 0) return GlApi::Es;
    return GlApi::Desktop;
#endif
}

void request_gl_context(GlApi api) {
    if (api == GlApi::Es) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    // On X11 an ES context goes through EGL and the ES library, as on a phone, rather than
    // through GLX's ES profile. Read when SDL loads the GL library, at window creation.
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, api == GlApi::Es ? "1" : "0");
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

bool start_gl_context(GlApi api) {
#ifndef IRONCONVOY_GL_NO_LOADER
    // Debian's GLEW is built for GLX only: on an EGL context it still loads every entry point
    // (through the vendor-neutral dispatch), then reports that it found no GLX display.
    glewExperimental = GL_TRUE;
    GLenum glew = glewInit();
    glGetError(); // GLEW's probe leaves GL_INVALID_ENUM behind on core contexts
    if (glew != GLEW_OK
#ifdef GLEW_ERROR_NO_GLX_DISPLAY
        && glew != GLEW_ERROR_NO_GLX_DISPLAY
#endif
    ) {
        engine::log_error(std::string("window: GLEW cannot start: ") +
                          reinterpret_cast<const char*>(glewGetErrorString(glew)));
        return false;
    }
    if (!glGenVertexArrays || !glCreateShader) {
        engine::log_error("window: the GL entry points could not be loaded");
        return false;
    }
#endif
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version_says_es(version) != (api == GlApi::Es)) {
        engine::log_error(std::string("window: asked for ") + gl_api_name(api) + ", the driver gave \"" +
                          (version ? version : "nothing") + "\"");
        return false;
    }
    if (api == GlApi::Es) keep_es_driver_loaded();
    g_api = api;
    return true;
}

void end_gl_context() { g_api = GlApi::Desktop; }

GlApi current_gl_api() { return g_api; }

const char* gl_api_name(GlApi api) { return api == GlApi::Es ? "OpenGL ES 3.0" : "OpenGL 3.3 core"; }

} // namespace render
