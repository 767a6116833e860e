/*
 * Builds SDL events by hand and hands them to the input layer, so the tests need neither a window
 * nor a device. A test feeds events, calls frame() so the input system takes them in, and then
 * reads the state through the free functions in the input namespace. That state lives outside the
 * fixture, so it is reset both before and after each test.
 */
#pragma once
// An engine on a virtual clock with the input system, and synthetic SDL events to feed it.

#include <SDL.h>

#include <gtest/gtest.h>

#include "engine/engine_fixture.h"
#include "platform/device/screen.h"
#include "platform/input/input.h"
#include "platform/input/input_system.h"

namespace inputtest {

inline SDL_Event key_event(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
}

inline SDL_Event mouse_button_event(Uint8 button, bool down, int x = 0, int y = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL's y grows downwards, so a negative dy is a movement up.
inline SDL_Event mouse_motion_event(int x, int y, int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    return e;
}

inline SDL_Event wheel_event(int notches) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.y = notches;
    return e;
}

// Sticks range from -32768 to 32767 with up negative on the Y axes; triggers go from 0 to 32767.
inline SDL_Event pad_axis_event(int pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

inline SDL_Event pad_button_event(int pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}

// `x`, `y` in 0..1 of the screen, as SDL reports fingers.
inline SDL_Event finger_event(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

class InputTest : public testing::Test {
protected:
    InputTest() {
        input::reset_input();
        device::reset_screen(); // 1280 x 720
        world.engine.add_system(&system);
    }
    ~InputTest() override {
        // The engine holds a pointer to system, which is destroyed before world, so it has to be
        // taken off the engine first.
        world.engine.remove_system(&system);
        input::reset_input();
    }

    void feed(const SDL_Event& e) { input::feed_event(e); }
    void frame() { world.frame(); } // 0.1 s

    enginetest::World world;
    // Has to stay below world: members are built in declaration order, and this one needs the
    // engine.
    input::InputSystem system{world.engine};
};

} // namespace inputtest
