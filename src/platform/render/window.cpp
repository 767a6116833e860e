#include "platform/render/window.h"

#include <SDL.h>

#include <string>

#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/gl.h"

namespace render {

namespace {

double seconds_now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL falls back to its off-screen driver when no display answers; that is only wanted
// when asked for by name (SDL_VIDEODRIVER).
bool has_display() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    return SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

} // namespace

Window::~Window() { close(); }

bool Window::open(const WindowSettings& settings) {
    if (is_open()) close();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log_info(std::string("window: SDL video: ") + SDL_GetError());
        engine::log_error("no display: set DISPLAY or run under xvfb-run, or use --headless");
        return false;
    }
    if (!has_display()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::log_error("no display: set DISPLAY or run under xvfb-run, or use --headless");
        return false;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
    if (!w) {
        engine::log_error(std::string("window: cannot be created: ") + SDL_GetError());
        close();
        return false;
    }
    window_ = w;
    SDL_GLContext context = SDL_GL_CreateContext(w);
    if (!context) {
        engine::log_error(std::string("window: no OpenGL 3.3 core context: ") + SDL_GetError());
        close();
        return false;
    }
    context_ = context;
    SDL_GL_MakeCurrent(w, context);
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
        close();
        return false;
    }
    set_gl_generation(next_gl_generation());

    vsync_ = settings.vsync;
    if (SDL_GL_SetSwapInterval(vsync_ ? 1 : 0) != 0 && vsync_)
        engine::log_warning("window: vsync is not available; pacing frames instead");
    next_frame_time_ = seconds_now();

    device::refresh_screen_from_display();
    refresh_drawable_size();
    engine::log_info("window: " + std::to_string(drawable_w_) + " x " + std::to_string(drawable_h_) + ", " +
                     reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

void Window::close() {
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
        set_gl_generation(0); // what was made in it is gone with it
    }
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        window_ = nullptr;
    }
    // Video stays up for the process: quitting it unloads the GL driver, and reopening a
    // window (tests do it many times) would load it again each time.
    drawable_w_ = drawable_h_ = 0;
}

void Window::refresh_drawable_size() {
    if (!window_) return;
    SDL_GL_GetDrawableSize(static_cast<SDL_Window*>(window_), &drawable_w_, &drawable_h_);
    device::Screen& s = device::screen();
    s.width = drawable_w_;
    s.height = drawable_h_;
}

void Window::poll_events(const std::function<void(const SDL_Event&)>& handler) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT ||
            (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
            if (engine::Engine* e = engine::Engine::current()) e->request_quit();
        } else if (event.type == SDL_WINDOWEVENT && (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                                                     event.window.event == SDL_WINDOWEVENT_RESIZED)) {
            refresh_drawable_size();
        }
        if (handler) handler(event);
    }
}

void Window::swap() {
    if (!window_) return;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    int rate = device::screen().target_frame_rate;
    if (vsync_ || rate <= 0) return;
    // Sleep to the next slot; a late frame starts a fresh schedule instead of rushing.
    double period = 1.0 / static_cast<double>(rate);
    next_frame_time_ += period;
    double now = seconds_now();
    if (next_frame_time_ < now - period) next_frame_time_ = now;
    double wait = next_frame_time_ - now;
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

} // namespace render
