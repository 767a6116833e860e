/*
 * Opens an SDL window with a GL context, pumps its events and paces its frames. open() brings up
 * SDL video, then tries create_window for one or two GL flavours, and each failed try is undone by
 * close_window. Once open, the frame loop calls poll_events and swap, which share
 * device::screen(): resizes write the drawable size into it, and swap reads the vsync and frame
 * rate wishes from it. GL calls need the context that open() leaves current.
 */
#include "platform/render/window.h"

#include <SDL.h>

#include <string>

#include "platform/device/screen.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/render/gl.h"
#include "platform/render/gl_context.h"

namespace render {

namespace {

double seconds_now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL falls back to its off-screen driver when no display answers; that is only wanted
// when asked for by name (SDL_VIDEODRIVER).
bool has_display() {
    // The driver name alone cannot tell a fallback from a choice, so an off-screen driver passes
    // only when the environment variable is set.
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver) return false;
    std::string name = driver;
    if (name != "offscreen" && name != "dummy") return true;
    return SDL_getenv("SDL_VIDEODRIVER") != nullptr;
}

} // namespace

// The cap also stands in for a missing target: target 0 with cap 30 gives 30. With vsync on a 60
// Hz display, target 120 and cap 60 give 60, which vsync already holds, so the result is 0; target
// 30 stays 30.
int paced_frame_rate(const device::Screen& screen, bool vsync) {
    int rate = screen.target_frame_rate;
    if (screen.frame_cap > 0 && (rate <= 0 || rate > screen.frame_cap)) rate = screen.frame_cap;
    if (rate <= 0 || (vsync && rate >= screen.refresh_rate)) return 0;
    return rate;
}

Window::~Window() { close(); }

bool Window::open(const WindowSettings& settings) {
    if (is_open()) close();
    if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log_info(std::string("window: SDL video: ") + SDL_GetError());
        engine::log_error("no display: set DISPLAY or run under xvfb-run, or use --headless");
        return false;
    }
    if (!has_display()) {
        // Shut down again so that a later open() starts video afresh and picks a driver anew,
        // instead of finding the off-screen one still running.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        engine::log_error("no display: set DISPLAY or run under xvfb-run, or use --headless");
        return false;
    }
    // Desktop GL where there is one, else ES; --gles asks for ES alone.
    const GlApi first = settings.gles ? GlApi::Es : default_gl_api();
    bool opened = create_window(settings, first);
    if (!opened && first == GlApi::Desktop) opened = create_window(settings, GlApi::Es);
    if (!opened) {
        engine::log_error(std::string("window: no OpenGL context") + (settings.gles ? " (ES 3.0 was asked for)" : ""));
        close();
        return false;
    }
    set_gl_generation(next_gl_generation());

    vsync_ = settings.vsync;
    if (SDL_GL_SetSwapInterval(vsync_ ? 1 : 0) != 0 && vsync_)
        engine::log_warning("window: vsync is not available; pacing frames instead");
    next_frame_time_ = seconds_now();

    // The drawable size is written second, so the screen's width and height end up in pixels,
    // which can exceed the window size on high-density displays.
    device::refresh_screen_from_display();
    refresh_drawable_size();
    engine::log_info("window: " + std::to_string(drawable_w_) + " x " + std::to_string(drawable_h_) + ", " +
                     gl_api_name(current_gl_api()) + " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    return true;
}

bool Window::create_window(const WindowSettings& settings, GlApi api) {
    // SDL reads the GL attributes when the window is created, so they must be set before it; this
    // is also why a second flavour needs a new window.
    request_gl_context(api);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.hidden) flags |= SDL_WINDOW_HIDDEN;
    if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                     settings.width, settings.height, flags);
    if (!w) {
        engine::log_error(std::string("window: cannot be created: ") + SDL_GetError());
        return false;
    }
    // Stored before the next step can fail, since close_window releases only what these members
    // hold.
    window_ = w;
    SDL_GLContext context = SDL_GL_CreateContext(w);
    if (!context) {
        engine::log_warning(std::string("window: no ") + gl_api_name(api) + " context: " + SDL_GetError());
        close_window();
        return false;
    }
    context_ = context;
    SDL_GL_MakeCurrent(w, context);
    if (!start_gl_context(api)) {
        close_window();
        return false;
    }
    return true;
}

void Window::close_window() {
    // The context goes before its window. Null handles are skipped, so this works on a half-made
    // window and when called twice.
    if (context_) {
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
        context_ = nullptr;
        set_gl_generation(0); // what was made in it is gone with it
        end_gl_context();
    }
    if (window_) {
        SDL_DestroyWindow(static_cast<SDL_Window*>(window_));
        window_ = nullptr;
    }
}

void Window::close() {
    close_window();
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
        // The handler sees quit and resize events too, after they have been dealt with here.
        if (handler) handler(event);
    }
}

void Window::swap() {
    if (!window_) return;
    SDL_GL_SwapWindow(static_cast<SDL_Window*>(window_));
    // A vsync change made while running is picked up here, after the swap, and counts from the
    // next one.
    if (device::screen().vsync != vsync_) {
        vsync_ = device::screen().vsync;
        SDL_GL_SetSwapInterval(vsync_ ? 1 : 0);
    }
    const int rate = paced_frame_rate(device::screen(), vsync_);
    if (rate <= 0) return;
    // Sleep to the next slot; a late frame starts a fresh schedule instead of rushing.
    double period = 1.0 / static_cast<double>(rate);
    next_frame_time_ += period;
    double now = seconds_now();
    // At 50 frames a second the period is 0.020 s. With a slot at 1.020, arriving at 1.030 keeps
    // the schedule and the next slot is 1.040; arriving at 1.050 is over a period late, so the
    // schedule restarts there.
    if (next_frame_time_ < now - period) next_frame_time_ = now;
    double wait = next_frame_time_ - now;
    // Cut to whole milliseconds; the lost fraction does not add up, because the next slot is
    // counted from this slot and not from the wake-up.
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

void Window::wait_for_events(int milliseconds) { SDL_WaitEventTimeout(nullptr, milliseconds); }

} // namespace render
