// The SDL side of input: events into the device state, controllers as they come and go,
// and the cursor.
#include <SDL.h>

#include <string>

#include "platform/device/screen.h"
#include "platform/engine/log.h"
#include "platform/input/input.h"
#include "platform/input/input_state.h"

namespace input {
namespace {

// Feeds SDL events into the shared device state and passes the game's cursor wishes on to SDL.
// feed_event only records what happened, as held switches, summed motion and finger changes;
// advance_frame later turns that into frame values. Controller state is kept by SDL instance id
// from plug-in to removal, and SDL is asked for the handle by that id when it has to be closed. In
// touch-only mode a filter in front of feed_event drops what a phone would not send.
static_assert(SDL_CONTROLLER_AXIS_TRIGGERRIGHT == static_cast<int>(PadAxis::TriggerRight));
// Pad events index the axis and button arrays with SDL's own numbers, so PadAxis and PadButton
// must keep SDL's order.
static_assert(SDL_CONTROLLER_BUTTON_DPAD_RIGHT == static_cast<int>(PadButton::DpadRight));

// SDL numbers each of these three ranges in order, so the distance from its first code carries
// over: SDLK_c is 2 past SDLK_a and becomes Key::C. Keys without a counterpart give None.
Key key_of(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9)
        return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12)
        return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
    case SDLK_UP: return Key::UpArrow;
    case SDLK_DOWN: return Key::DownArrow;
    case SDLK_LEFT: return Key::LeftArrow;
    case SDLK_RIGHT: return Key::RightArrow;
    case SDLK_SPACE: return Key::Space;
    case SDLK_LSHIFT: return Key::LeftShift;
    case SDLK_RSHIFT: return Key::RightShift;
    case SDLK_LCTRL: return Key::LeftControl;
    case SDLK_RCTRL: return Key::RightControl;
    case SDLK_LALT: return Key::LeftAlt;
    case SDLK_RALT: return Key::RightAlt;
    case SDLK_TAB: return Key::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Return;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape; // the phone's back key is our Escape
    default: return Key::None;
    }
}

// SDL counts left, middle, right, while the game's order is left, right, middle; extra buttons
// give -1.
int mouse_index(Uint8 sdl_button) {
    switch (sdl_button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return -1;
    }
}

float pad_value(SDL_GameControllerAxis axis, Sint16 value) {
    // The lowest Sint16, -32768, divides to slightly below -1, which the clamp brings back into
    // range.
    float v = value / 32767.0f;
    if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT)
        return engine::clamp(v, 0.0f, 1.0f);
    return engine::clamp(v, -1.0f, 1.0f);
}

// SDL reports touches as fractions of the window: x at 0.5 on a 1920 pixel wide screen is 960.
engine::Vec2 finger_pixels(const SDL_TouchFingerEvent& f) {
    const device::Screen& s = device::screen();
    return {f.x * static_cast<float>(s.width), f.y * static_cast<float>(s.height)};
}

// Takes a device index, which SDL uses only in the added event. Later events carry the instance
// id, so the state is stored under that.
void open_controller(int device_index) {
    SDL_GameController* pad = SDL_GameControllerOpen(device_index);
    if (!pad) {
        engine::log_warning(std::string("input: controller could not be opened: ") + SDL_GetError());
        return;
    }
    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad));
    detail::state().pads[id]; // known from now on, all at rest
    const char* name = SDL_GameControllerName(pad);
    engine::log_info(std::string("input: controller connected: ") + (name ? name : "unnamed"));
}

void close_controller(SDL_JoystickID id) {
    // Dropping the state also lets go of whatever was held on this pad, so its buttons read as up
    // in the next frame.
    detail::state().pads.erase(id);
    if (SDL_GameController* pad = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(pad);
    engine::log_info("input: controller disconnected");
}

// What a phone has of the keyboard and pads: its back key only.
bool ignored_in_touch_mode(const SDL_Event& e) {
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: return key_of(e.key.keysym.sym) != Key::Escape;
    case SDL_MOUSEWHEEL:
    case SDL_CONTROLLERDEVICEADDED:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return e.button.button != SDL_BUTTON_LEFT;
    case SDL_MOUSEMOTION: return (e.motion.state & SDL_BUTTON_LMASK) == 0; // a finger never hovers
    // Fingers pass, and so does a controller's removal, so that one opened before the mode was
    // switched on still gets closed.
    default: return false;
    }
}

} // namespace

void feed_event(const SDL_Event& e) {
    auto& s = detail::state();
    if (s.touch_only && ignored_in_touch_mode(e)) return;
    switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        Key key = key_of(e.key.keysym.sym);
        if (key == Key::None) break;
        auto& sw = s.keys[static_cast<int>(key)];
        // Key repeat sends further key-downs while a key is held. They give no new down edge,
        // because the key already read as held in the frame before.
        if (e.type == SDL_KEYDOWN) sw.press();
        else sw.lift();
        break;
    }
    case SDL_MOUSEMOTION:
        s.mouse_position = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
        // Several motion events can arrive between two frames, so movement adds up while the
        // position is simply replaced.
        s.mouse_motion += {static_cast<float>(e.motion.xrel), static_cast<float>(e.motion.yrel)};
        // Mouse events SDL makes up from touches: the fingers arrive on their own.
        if (e.motion.which != SDL_TOUCH_MOUSEID && s.mouse[0].held)
            detail::finger_move(detail::kMouseFinger, s.mouse_position);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int b = mouse_index(e.button.button);
        if (b < 0) break;
        s.mouse_position = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
        bool down = e.type == SDL_MOUSEBUTTONDOWN;
        if (down) s.mouse[b].press();
        else s.mouse[b].lift();
        // A press SDL makes up from a touch still holds the left mouse button, but must not add a
        // finger: the touch already brings its own, and one touch would count as two.
        if (b == 0 && e.button.which != SDL_TOUCH_MOUSEID) {
            if (down) detail::finger_down(detail::kMouseFinger, s.mouse_position);
            else detail::finger_up(detail::kMouseFinger);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        float y = static_cast<float>(e.wheel.y);
        // A flipped wheel reports the opposite sign, so it is turned back.
        s.wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -y : y;
        break;
    }
    case SDL_FINGERDOWN: detail::finger_down(e.tfinger.fingerId, finger_pixels(e.tfinger)); break;
    case SDL_FINGERMOTION: detail::finger_move(e.tfinger.fingerId, finger_pixels(e.tfinger)); break;
    case SDL_FINGERUP: detail::finger_up(e.tfinger.fingerId); break;
    case SDL_CONTROLLERDEVICEADDED: open_controller(e.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: close_controller(e.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: {
        auto axis = static_cast<SDL_GameControllerAxis>(e.caxis.axis);
        if (axis < 0 || axis >= SDL_CONTROLLER_AXIS_MAX) break;
        s.pads[e.caxis.which].axes[axis] = pad_value(axis, e.caxis.value);
        break;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        // Buttons numbered beyond PadButton are dropped, as they have no slot in the array.
        if (e.cbutton.button < static_cast<int>(PadButton::Count))
            s.pads[e.cbutton.which].buttons[e.cbutton.button] = e.type == SDL_CONTROLLERBUTTONDOWN;
        break;
    default: break;
    }
}

bool start_controllers() {
    // SDL counts subsystem starts. Returning early keeps repeated calls at one start, which the
    // single quit in stop_controllers matches.
    if (SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return true;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log_warning(std::string("input: no controller support: ") + SDL_GetError());
        return false;
    }
    return true;
}

void stop_controllers() {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    // The ids are needed to find the handles, so the map is cleared only after closing, and SDL's
    // support ends last.
    for (const auto& [id, pad] : detail::state().pads)
        if (SDL_GameController* c = SDL_GameControllerFromInstanceID(id)) SDL_GameControllerClose(c);
    detail::state().pads.clear();
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// In touch-only mode the game's wishes are kept (and read back) but a phone has no cursor
// to show or lock: the pointer stays hidden and free.
void set_cursor_visible(bool visible) {
    detail::state().cursor_visible = visible;
    // Before SDL video has started only the wish is stored, and it can still be read back.
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_ShowCursor(visible && !touch_only() ? SDL_ENABLE : SDL_DISABLE);
}

void set_cursor_locked(bool locked) {
    detail::state().cursor_locked = locked;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_SetRelativeMouseMode(locked && !touch_only() ? SDL_TRUE : SDL_FALSE);
}

void set_touch_only(bool on) {
    auto& s = detail::state();
    s.touch_only = on;
    // Applies the stored wishes again under the new mode: a locked cursor is freed when the mode
    // goes on and locked again when it goes off.
    set_cursor_visible(s.cursor_visible);
    set_cursor_locked(s.cursor_locked);
}

} // namespace input
