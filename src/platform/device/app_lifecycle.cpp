/*
 * Turns the system's background and foreground moves into calls of named hooks. Real SDL events
 * and simulated ones both end in handle_app_event, which keeps one process-wide background flag
 * and runs the hooks when that flag changes, or when the app is being ended. Of the two events in
 * each move only one does the work: the "will" event on the way out, the "did" event on the way
 * back.
 */
#include "platform/device/app_lifecycle.h"

#include <SDL.h>

#include <cstdio>
#include <map>

#include "platform/engine/engine.h"
#include "platform/engine/log.h"

namespace device {
namespace {

struct Hooks {
    std::function<void()> on_background, on_foreground;
};

struct Lifecycle {
    std::map<std::string, Hooks> hooks;
    bool background = false;
};

Lifecycle& lifecycle() {
    static Lifecycle l;
    return l;
}

void run_hooks(bool background) {
    // A copy: a hook may change the hooks (a scene that goes).
    std::map<std::string, Hooks> hooks = lifecycle().hooks;
    // Hooks run in order of their names, not of registration. One that an earlier hook clears
    // still runs this time, since it is in the copy.
    for (auto& [name, h] : hooks) {
        const std::function<void()>& hook = background ? h.on_background : h.on_foreground;
        if (hook) hook();
    }
}

// Where the game was, so a log shows that it went on from the same moment.
std::string game_time() {
    engine::Engine* running = engine::Engine::current();
    if (!running) return "";
    char text[64];
    std::snprintf(text, sizeof text, " (at %.3f s of game time)", running->time().time());
    return text;
}

void push(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    SDL_PushEvent(&e);
}

} // namespace

void prepare_app_lifecycle() {
    SDL_SetHint(SDL_HINT_ANDROID_BLOCK_ON_PAUSE, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
}

void set_app_hooks(const std::string& name, std::function<void()> on_background, std::function<void()> on_foreground) {
    // Replaces both functions of that name, so leaving out `on_foreground` also drops an earlier
    // one.
    lifecycle().hooks[name] = Hooks{std::move(on_background), std::move(on_foreground)};
}

void clear_app_hooks(const std::string& name) { lifecycle().hooks.erase(name); }

bool in_background() { return lifecycle().background; }

void handle_app_event(AppEvent event) {
    Lifecycle& l = lifecycle();
    switch (event) {
    case AppEvent::WillEnterBackground:
        if (l.background) return;
        // Set before the hooks run, so that they already see in_background() as true and a
        // repeated event from within a hook returns at once.
        l.background = true;
        engine::log_info("app: going to the background: frames stop, sound is muted, progress is saved" + game_time());
        run_hooks(true);
        return;
    case AppEvent::DidEnterForeground:
        if (!l.background) return;
        l.background = false;
        run_hooks(false);
        engine::log_info("app: back in the foreground: going on where it was" + game_time());
        return;
    case AppEvent::Terminating:
        engine::log_info("app: the system ends the app: progress is saved");
        // Neither tests nor changes the flag: an app ended while in the background runs its
        // `on_background` hooks a second time, so they must bear being repeated.
        run_hooks(true);
        return;
    case AppEvent::DidEnterBackground:
    case AppEvent::WillEnterForeground: return; // the moves above carry the work
    }
}

// True means the event was one of the app's moves, even if it changed nothing.
bool handle_sdl_app_event(const SDL_Event& e) {
    switch (e.type) {
    case SDL_APP_WILLENTERBACKGROUND: handle_app_event(AppEvent::WillEnterBackground); return true;
    case SDL_APP_DIDENTERBACKGROUND: handle_app_event(AppEvent::DidEnterBackground); return true;
    case SDL_APP_WILLENTERFOREGROUND: handle_app_event(AppEvent::WillEnterForeground); return true;
    case SDL_APP_DIDENTERFOREGROUND: handle_app_event(AppEvent::DidEnterForeground); return true;
    case SDL_APP_TERMINATING: handle_app_event(AppEvent::Terminating); return true;
    default: return false;
    }
}

namespace {

// The two events of one move, queued as the system queues them, or handled at once.
void simulate(AppEvent will, Uint32 will_type, AppEvent did, Uint32 did_type) {
    // With the queue running, this returns before any hook has run; the state changes once the
    // event loop hands the events to handle_sdl_app_event.
    if (!SDL_WasInit(SDL_INIT_EVENTS)) {
        handle_app_event(will);
        handle_app_event(did);
        return;
    }
    push(will_type);
    push(did_type);
}

} // namespace

void simulate_background() {
    simulate(AppEvent::WillEnterBackground, SDL_APP_WILLENTERBACKGROUND, AppEvent::DidEnterBackground,
             SDL_APP_DIDENTERBACKGROUND);
}

void simulate_foreground() {
    simulate(AppEvent::WillEnterForeground, SDL_APP_WILLENTERFOREGROUND, AppEvent::DidEnterForeground,
             SDL_APP_DIDENTERFOREGROUND);
}

// Drops the hooks without calling them, even if the app counts as in the background.
void reset_app_lifecycle() { lifecycle() = Lifecycle{}; }

} // namespace device
