#pragma once
// The insides of the process-wide input state, for the input module's own sources.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math.h"
#include "platform/input/bindings.h"
#include "platform/input/key.h"
#include "platform/input/touch_control.h"

namespace input::detail {

inline constexpr int kMouseButtons = 3;
inline constexpr std::int64_t kMouseFinger = -2;  // the mouse as a finger on desktop
inline constexpr std::int64_t kScriptFinger = -3; // the scripted pointer
inline constexpr std::int64_t kFirstScriptedFinger = -100; // scripted finger n is -100 - n

struct PadState {
    std::array<float, static_cast<int>(PadAxis::Count)> axes{}; // sticks -1..1, triggers 0..1
    std::array<bool, static_cast<int>(PadButton::Count)> buttons{};
};

// Held now (from events) and whether it went down since the last frame, so a press and
// release between two frames is still seen.
struct LiveSwitch {
    bool held = false;
    bool latched = false;
    void press() { held = latched = true; }
    void lift() { held = false; }
};

struct FrameSwitch {
    bool now = false;
    bool before = false;
    bool down() const { return now && !before; }
    bool up() const { return !now && before; }
};

struct AxisFrame {
    float value = 0.0f;
    float raw = 0.0f;
    float smoothed_keys = 0.0f; // the key part, carried between frames
};

struct State {
    // ---- devices, as the events left them ----
    std::array<LiveSwitch, kKeyCount> keys{};
    std::array<LiveSwitch, kMouseButtons> mouse{};
    engine::Vec2 mouse_position;
    engine::Vec2 mouse_motion; // pixels since the last frame
    float wheel = 0.0f;        // notches since the last frame
    std::map<int, PadState> pads; // by device instance
    std::vector<Finger> fingers;

    // ---- scripted ----
    std::map<std::string, float, std::less<>> scripted_axes;
    std::set<std::string, std::less<>> scripted_buttons;
    std::array<bool, kKeyCount> scripted_keys{};
    bool scripted_pointer_down = false;
    int pointer_finger = -1; // the scripted finger that moves the pointer, -1 none

    // ---- this frame ----
    std::array<FrameSwitch, kKeyCount> key_frame{};
    std::array<FrameSwitch, kMouseButtons> mouse_frame{};
    engine::Vec2 frame_motion;
    float frame_wheel = 0.0f;
    std::map<std::string, AxisFrame, std::less<>> axes;
    std::map<std::string, FrameSwitch, std::less<>> buttons;
    std::map<std::string, float, std::less<>> touch_axes;     // 0 when no control feeds it
    std::map<std::string, bool, std::less<>> touch_buttons;   // held by a control this frame
    std::set<std::string, std::less<>> warned;

    bool cursor_visible = true;
    bool cursor_locked = false;
    bool touch_only = false;
};

State& state();

// Moves everything one frame on: `dt` is real seconds since the previous frame.
void advance_frame(float dt);

// Finger bookkeeping shared by the event and scripted paths.
void finger_down(std::int64_t id, engine::Vec2 position);
void finger_move(std::int64_t id, engine::Vec2 position);
void finger_up(std::int64_t id);

} // namespace input::detail
