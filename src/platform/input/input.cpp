/*
 * Answers queries about axes, buttons, keys, pointer and fingers from one process-wide State, and
 * lets automation write into that same State. Button and key queries read switches that
 * detail::advance_frame prepares, so presses fed between frames show up when it next runs.
 * Scripted buttons and keys wait for that step too, while a scripted axis is looked up at each
 * read and takes effect at once. The finger functions edit the shared finger list but leave
 * removal of lifted fingers to the frame step.
 */
#include "platform/input/input.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/engine/log.h"
#include "platform/input/input_state.h"

namespace input {
namespace detail {

State& state() {
    static State s;
    return s;
}

// A repeated down for a finger still touching only moves it. An ended entry does not match, so a
// finger that lifts and lands again before the next frame gets a second entry with the same id,
// and the touch controls are given both the lift and the new touch.
void finger_down(std::int64_t id, engine::Vec2 position) {
    State& s = state();
    for (Finger& f : s.fingers)
        if (f.id == id && !f.ended) {
            f.position = position;
            return;
        }
    Finger f;
    f.id = id;
    f.position = f.last_position = position;
    f.began = true;
    // Room for a whole hand at the first touch: a later finger joining (the hand brake
    // under a thumb already on the throttle) then allocates nothing.
    constexpr std::size_t kFingersKept = 10;
    if (s.fingers.capacity() < kFingersKept) s.fingers.reserve(kFingersKept);
    s.fingers.push_back(f);
}

void finger_move(std::int64_t id, engine::Vec2 position) {
    for (Finger& f : state().fingers)
        if (f.id == id && !f.ended) f.position = position;
}

// Only marks the entry; the frame step erases it after the touch controls have run. Erasing here
// would lose a tap that fits between two frames, and would break the loop in clear_scripted_input.
void finger_up(std::int64_t id) {
    for (Finger& f : state().fingers)
        if (f.id == id) f.ended = true;
}

} // namespace detail

using detail::state;

namespace {

void warn_unknown(std::string_view kind, std::string_view name) {
    auto& s = state();
    // The kind is part of the key, so one name can be logged once as an axis and once as a button.
    std::string key = std::string(kind) + ":" + std::string(name);
    if (s.warned.insert(key).second)
        engine::log_warning(std::string("input: unknown ") + std::string(kind) + " \"" +
                            std::string(name) + "\"");
}

// A nullptr result has two meanings: a scripted value was found, or there is no computed frame.
// Callers must test has_scripted before the pointer.
const detail::AxisFrame* axis_frame(std::string_view name, float& scripted, bool& has_scripted) {
    auto& s = state();
    name = canonical_axis_name(name);
    if (auto it = s.scripted_axes.find(name); it != s.scripted_axes.end()) {
        scripted = it->second;
        has_scripted = true;
        return nullptr;
    }
    has_scripted = false;
    if (auto it = s.axes.find(name); it != s.axes.end()) return &it->second;
    return nullptr;
}

float read_axis(std::string_view name, bool raw) {
    float scripted = 0.0f;
    bool has_scripted = false;
    const detail::AxisFrame* frame = axis_frame(name, scripted, has_scripted);
    if (has_scripted) return scripted;
    if (frame) return raw ? frame->raw : frame->value;
    auto& s = state();
    // Axes only the touch layer feeds (no row in the table) read as they are.
    if (auto it = s.touch_axes.find(canonical_axis_name(name)); it != s.touch_axes.end())
        return it->second;
    // An axis in the table that has no frame yet, as before the first advance_frame, reads 0
    // without a warning.
    if (!bindings().find_axis(name)) warn_unknown("axis", name);
    return 0.0f;
}

const detail::FrameSwitch* button_frame(std::string_view name) {
    auto& s = state();
    // Names pressed only by touch controls or scripts are found here too, although they have no
    // row in the table.
    if (auto it = s.buttons.find(name); it != s.buttons.end()) return &it->second;
    if (!bindings().find_button(name)) warn_unknown("button", name);
    return nullptr;
}

const detail::FrameSwitch* key_frame(Key key) {
    int k = static_cast<int>(key);
    if (k <= 0 || k >= kKeyCount) return nullptr;
    return &state().key_frame[k];
}

const detail::FrameSwitch* key_frame(std::string_view name) {
    std::optional<Key> key = key_from_name(name);
    if (!key) {
        warn_unknown("key", name);
        return nullptr;
    }
    return key_frame(*key);
}

const detail::FrameSwitch* mouse_frame(int button) {
    if (button < 0 || button >= detail::kMouseButtons) return nullptr;
    return &state().mouse_frame[button];
}

} // namespace

float get_axis(std::string_view name) { return read_axis(name, false); }
float get_axis_raw(std::string_view name) { return read_axis(name, true); }

bool get_button(std::string_view name) {
    auto* f = button_frame(name);
    return f && f->now;
}
bool get_button_down(std::string_view name) {
    auto* f = button_frame(name);
    return f && f->down();
}
bool get_button_up(std::string_view name) {
    auto* f = button_frame(name);
    return f && f->up();
}

bool get_key(Key key) {
    auto* f = key_frame(key);
    return f && f->now;
}
bool get_key_down(Key key) {
    auto* f = key_frame(key);
    return f && f->down();
}
bool get_key_up(Key key) {
    auto* f = key_frame(key);
    return f && f->up();
}

bool get_key(std::string_view name) {
    auto* f = key_frame(name);
    return f && f->now;
}
bool get_key_down(std::string_view name) {
    auto* f = key_frame(name);
    return f && f->down();
}
bool get_key_up(std::string_view name) {
    auto* f = key_frame(name);
    return f && f->up();
}

void consume_key_down(Key key) {
    int k = static_cast<int>(key);
    if (k <= 0 || k >= kKeyCount) return;
    detail::FrameSwitch& f = state().key_frame[k];
    // With before set, down() is false while now stays true. The next frame copies now into
    // before, so a key kept down gives no second press. Named buttons have their own switches and
    // keep their edge.
    if (f.down()) f.before = true;
}

bool any_key_down() {
    auto& s = state();
    return std::any_of(s.key_frame.begin(), s.key_frame.end(), [](auto& f) { return f.down(); }) ||
           std::any_of(s.mouse_frame.begin(), s.mouse_frame.end(), [](auto& f) { return f.down(); });
}

engine::Vec2 mouse_position() { return state().mouse_position; }
bool get_mouse_button(int button) {
    auto* f = mouse_frame(button);
    return f && f->now;
}
bool get_mouse_button_down(int button) {
    auto* f = mouse_frame(button);
    return f && f->down();
}
bool get_mouse_button_up(int button) {
    auto* f = mouse_frame(button);
    return f && f->up();
}
float mouse_scroll_delta() { return state().frame_wheel; }

bool cursor_visible() { return state().cursor_visible; }
bool cursor_locked() { return state().cursor_locked; }

void set_scripted_axis(std::string_view name, float value) {
    // Stored under the canonical spelling because axis_frame looks up that one.
    state().scripted_axes[std::string(canonical_axis_name(name))] = value;
}

void release_scripted_axis(std::string_view name) {
    auto& axes = state().scripted_axes;
    if (auto it = axes.find(canonical_axis_name(name)); it != axes.end()) axes.erase(it);
}

// There is no latch: a hold set and dropped before the next advance_frame is not seen.
void set_scripted_button(std::string_view name, bool held) {
    auto& buttons = state().scripted_buttons;
    if (held) buttons.insert(std::string(name));
    else if (auto it = buttons.find(name); it != buttons.end()) buttons.erase(it);
}

void set_scripted_key(Key key, bool held) {
    int k = static_cast<int>(key);
    if (k > 0 && k < kKeyCount) state().scripted_keys[k] = held;
}

void set_scripted_pointer(engine::Vec2 position, bool down) {
    auto& s = state();
    s.mouse_position = position;
    if (down) detail::finger_down(detail::kScriptFinger, position);
    else detail::finger_up(detail::kScriptFinger);
    s.scripted_pointer_down = down;
}

void set_scripted_finger(int finger, engine::Vec2 position, bool down) {
    auto& s = state();
    // Finger 0 becomes id -100 and finger 2 becomes -102, clear of the mouse (-2) and the scripted
    // pointer (-3).
    const std::int64_t id = detail::kFirstScriptedFinger - finger;
    const bool known = std::any_of(s.fingers.begin(), s.fingers.end(),
                                   [&](const Finger& f) { return f.id == id && !f.ended; });
    if (down && !known) detail::finger_down(id, position);
    else if (down) detail::finger_move(id, position);
    else detail::finger_up(id);
    // The first finger down claims the pointer and its left button: with 0 and 1 down, moving 1
    // leaves mouse_position alone. After the owner lifts, the next call with down true claims it.
    if (down && s.pointer_finger < 0) s.pointer_finger = finger;
    if (s.pointer_finger != finger) return;
    if (down) s.mouse_position = position; // a finger lifts where it is
    s.scripted_pointer_down = down;
    if (!down) s.pointer_finger = -1;
}

void clear_scripted_input() {
    auto& s = state();
    s.scripted_axes.clear();
    s.scripted_buttons.clear();
    s.scripted_keys.fill(false);
    if (s.scripted_pointer_down) detail::finger_up(detail::kScriptFinger);
    // Scripted ids run downwards from -100, hence the <= test. The fingers stay listed as ended
    // until the next frame, so controls holding them can see the lift.
    for (const Finger& f : s.fingers)
        if (f.id <= detail::kFirstScriptedFinger) detail::finger_up(f.id);
    s.scripted_pointer_down = false;
    s.pointer_finger = -1;
}

bool touch_only() { return state().touch_only; }

const std::vector<Finger>& touches() { return state().fingers; }

void reset_input() {
    auto& s = state();
    bool visible = s.cursor_visible;
    bool locked = s.cursor_locked;
    bool touch = s.touch_only;
    // Controls let go while the old State is still in place. The assignment then wipes everything,
    // including the warned set, so unknown names are logged again.
    for (TouchControl* control : TouchControl::enabled_controls()) control->release();
    s = detail::State{};
    s.cursor_visible = visible;
    s.cursor_locked = locked;
    s.touch_only = touch;
}

} // namespace input
