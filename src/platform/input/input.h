#pragma once
// What the game reads from the player: named axes and buttons, keys, the mouse pointer and
// the cursor state. Process-wide, so any component can ask without being handed anything.
//
// Values change once a frame, in InputSystem::begin_frame: a key pressed between two frames
// reads get_key_down for exactly that frame, held for as long as it stays down, and
// get_key_up in the frame after it is let go. A press and release between the same two
// frames still counts as held for one frame.
//
// Positions are pixels, y down from the top-left corner of the window (like ui::Rect).
//
// Scripted input (automation and tests) holds axes, buttons and keys as if a device did:
// a scripted axis reads exactly its value (no smoothing) and wins over every device.

#include <string_view>

#include "platform/engine/math.h"
#include "platform/input/bindings.h"
#include "platform/input/key.h"

union SDL_Event;

namespace input {

// Smoothed like a keyboard axis (see AxisBinding); sticks, mouse, touch: as they are. Of
// several sources the one pushed furthest wins. An unknown name reads 0 (logged once).
float get_axis(std::string_view name);
// Without smoothing: -1, 0 or 1 from keys; analog sources as they are.
float get_axis_raw(std::string_view name);
// What moved a named axis this frame: aim assistance helps a stick or a finger and leaves
// the mouse (and automation scripts) alone.
enum class AxisDevice { None, Mouse, Stick, Touch, Scripted };
AxisDevice axis_device(std::string_view name);
bool get_button(std::string_view name);      // held
bool get_button_down(std::string_view name); // went down this frame
bool get_button_up(std::string_view name);   // went up this frame

bool get_key(Key key);
bool get_key_down(Key key);
bool get_key_up(Key key);
// By name (key_from_name); an unknown name reads false (logged once).
bool get_key(std::string_view name);
bool get_key_down(std::string_view name);
bool get_key_up(std::string_view name);
// Any key or mouse button went down this frame.
bool any_key_down();
// Takes this frame's press of `key` for the caller: get_key_down reads false for the rest of
// the frame (get_key still reads held). For a press that an overlay answers, so the screen
// underneath does not answer it too.
void consume_key_down(Key key);

// A controller button held on any connected controller (what a rebinding screen listens to).
bool get_pad_button(PadButton button);

engine::Vec2 mouse_position();
bool get_mouse_button(int button);      // 0 left, 1 right, 2 middle; held
bool get_mouse_button_down(int button);
bool get_mouse_button_up(int button);
// Wheel notches this frame (positive away from the player).
float mouse_scroll_delta();

// Locked: the pointer stays put and reports motion only (relative mouse mode).
void set_cursor_visible(bool visible);
void set_cursor_locked(bool locked);
bool cursor_visible();
bool cursor_locked();

// Starts SDL's game-controller support so controllers arrive as plug-in events (those
// already plugged in too). After the window has started SDL video; false (logged) when
// SDL cannot. stop_controllers closes them again.
bool start_controllers();
void stop_controllers();

// For the window's event loop: keyboard, mouse, controllers (opened as they are plugged
// in) and fingers. Call it for every event before the frame runs.
void feed_event(const SDL_Event& event);

// ---- touch-only mode (--touch; always on a phone) ----
// As on a phone: the mouse is a single finger that also moves the UI's pointer, but feeds
// no named axis or button and shows no cursor; keys other than the back key and game
// controllers are ignored. So the on-screen controls are the only way to play.
void set_touch_only(bool on);
bool touch_only();

// ---- scripted input ----
void set_scripted_axis(std::string_view name, float value);
void release_scripted_axis(std::string_view name);
void set_scripted_button(std::string_view name, bool held);
void set_scripted_key(Key key, bool held);
// A finger (and the mouse pointer with its left button) at `position`.
void set_scripted_pointer(engine::Vec2 position, bool down);
// Finger number `finger` (0, 1, ...; several may be down at once) at `position`, down,
// moved or lifted. The first finger down also moves the pointer, as a phone's first touch
// does, until it is lifted.
void set_scripted_finger(int finger, engine::Vec2 position, bool down);
void clear_scripted_input();

// Forgets every device state, scripted input and frame value (tests). Bindings stay.
void reset_input();

} // namespace input
