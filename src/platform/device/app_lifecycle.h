#pragma once
// A phone sends the app to the background (the home button, a call) and may bring it back
// or end it there without another word. Going to the background the game stops its frames,
// mutes and saves; coming back it goes on where it was. SDL reports the moves as events
// (SDL_APP_WILLENTERBACKGROUND and the others); scripts can send the same events.
//
// Hooks are kept by name, so a part of the game that starts again (a new scene, a test)
// replaces its hook rather than adding a second one.

#include <functional>
#include <string>

union SDL_Event;

namespace device {

enum class AppEvent { WillEnterBackground, DidEnterBackground, WillEnterForeground, DidEnterForeground, Terminating };

// `on_background` runs as the app is about to go to the background (and when the system
// ends it), `on_foreground` once it is back. Either may be empty.
void set_app_hooks(const std::string& name, std::function<void()> on_background,
                   std::function<void()> on_foreground = {});
void clear_app_hooks(const std::string& name);

// Between the move to the background and the return: no frames should run.
bool in_background();

// Before the window opens: on a phone, SDL is told to hand the moves to the game's loop
// rather than stop that loop inside its own event pump (so the save happens on the way
// out, not after the return), and to pass the back button on as a key. Harmless elsewhere.
void prepare_app_lifecycle();

// Acts on one move: the hooks run once per trip (a second "will enter background" before
// the return does nothing).
void handle_app_event(AppEvent event);
// The same for an SDL event; false when it is not one of the app's moves.
bool handle_sdl_app_event(const SDL_Event& event);

// What a script sends: the SDL events of going to the background (or of coming back),
// queued for the window's event loop as the system would queue them. Without SDL's event
// queue (headless) they are handled at once.
void simulate_background();
void simulate_foreground();

// Forgets the hooks and the state (tests).
void reset_app_lifecycle();

} // namespace device
