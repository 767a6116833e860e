// One frame of input: fingers to the touch controls, then every named axis and button
// from its sources.
#include <algorithm>
#include <cmath>

#include "platform/input/input_state.h"

namespace input::detail {
namespace {

// Compares by size but keeps the sign: larger(0.3, -0.8) is -0.8. On a tie the first argument
// wins.
float larger(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

bool key_held(const State& s, Key k) {
    return k != Key::None && s.key_frame[static_cast<int>(k)].now;
}

// The dead zone cuts off without rescaling: at 0.19, a stick at 0.1 reads 0 and one at 0.3 reads
// 0.3. Among several controllers the strongest deflection wins.
float pad_axis(const State& s, PadAxis axis, float dead_zone) {
    float best = 0.0f;
    for (const auto& [id, pad] : s.pads) {
        float v = pad.axes[static_cast<int>(axis)];
        if (std::fabs(v) >= dead_zone) best = larger(best, v);
    }
    return best;
}

bool pad_button(const State& s, PadButton button) {
    for (const auto& [id, pad] : s.pads)
        if (pad.buttons[static_cast<int>(button)]) return true;
    return false;
}

void advance_switches(State& s) {
    for (int k = 0; k < kKeyCount; ++k) {
        LiveSwitch& live = s.keys[k];
        s.key_frame[k].before = s.key_frame[k].now;
        // For a key pressed and lifted between frames, held is false but latched still turns now
        // on. Clearing the latch makes the next frame read now false and before true, so down()
        // and up() each show for one frame.
        s.key_frame[k].now = live.held || live.latched || s.scripted_keys[k];
        live.latched = false;
    }
    for (int b = 0; b < kMouseButtons; ++b) {
        LiveSwitch& live = s.mouse[b];
        s.mouse_frame[b].before = s.mouse_frame[b].now;
        s.mouse_frame[b].now = live.held || live.latched || (b == 0 && s.scripted_pointer_down);
        live.latched = false;
    }
    s.frame_motion = s.mouse_motion;
    s.frame_wheel = s.wheel;
    s.mouse_motion = {};
    s.wheel = 0.0f;
}

void update_touch_controls(State& s) {
    // Values are zeroed but the entries stay, since read_axis finds touch-only axes by their entry
    // and would otherwise warn about them.
    for (auto& [name, value] : s.touch_axes) value = 0.0f;
    for (auto& [name, held] : s.touch_buttons) held = false;
    TouchFrame frame(s.fingers);
    // The controls share one TouchFrame, and those that are not underlays get it first.
    for (bool underlays : {false, true})
        for (TouchControl* control : TouchControl::enabled_controls()) {
            if (control->underlay() != underlays) continue;
            // A faded-out or inert group (another character's controls) takes no finger.
            if (!control->group().interactable) {
                control->release();
                continue;
            }
            control->update_touch(frame);
        }
    // Must follow the control updates, so that they still see a lifted finger. A quick tap reaches
    // them with began and ended both set.
    std::erase_if(s.fingers, [](const Finger& f) { return f.ended; });
    for (Finger& f : s.fingers) {
        f.began = false;
        f.last_position = f.position;
    }
}

void update_axis(State& s, const AxisBinding& binding, float dt) {
    AxisFrame& frame = s.axes[binding.name];
    float keys = 0.0f;
    float analog = 0.0f;
    for (const AxisSource& source : binding.sources) {
        switch (source.kind) {
        case AxisSource::Kind::Keys:
            // Opposite keys cancel to 0. Two sources pushing the same way add up to 2, which the
            // clamp below brings back to 1.
            keys += (key_held(s, source.positive) ? 1.0f : 0.0f) -
                    (key_held(s, source.negative) ? 1.0f : 0.0f);
            break;
        case AxisSource::Kind::PadButtons:
            keys += (pad_button(s, source.pad_positive) ? 1.0f : 0.0f) -
                    (pad_button(s, source.pad_negative) ? 1.0f : 0.0f);
            break;
        case AxisSource::Kind::Mouse: {
            if (s.touch_only) break; // the mouse is a finger: only touch controls read it
            float v = source.mouse == MouseAxis::X   ? s.frame_motion.x
                      : source.mouse == MouseAxis::Y ? s.frame_motion.y
                                                     : s.frame_wheel;
            analog = larger(analog, v * source.scale);
            break;
        }
        case AxisSource::Kind::Pad:
            analog = larger(analog, pad_axis(s, source.pad, binding.dead_zone) * source.scale);
            break;
        }
    }
    keys = engine::clamp(keys, -1.0f, 1.0f);

    float& smooth = frame.smoothed_keys;
    if (keys != 0.0f) {
        // With sensitivity 3 and dt 0.02 the step is 0.06. Reversing from 0.6 towards -1 gives 0
        // and then -0.06 with snap, but 0.54 without it.
        if (binding.snap && smooth * keys < 0.0f) smooth = 0.0f;
        smooth = engine::move_towards(smooth, keys, binding.sensitivity * dt);
    } else {
        smooth = engine::move_towards(smooth, 0.0f, binding.gravity * dt);
    }

    if (auto it = s.touch_axes.find(binding.name); it != s.touch_axes.end())
        analog = larger(analog, it->second);
    // Analog input is not clamped: 25 pixels of motion at scale 0.1 gives 2.5. A released key
    // easing back to 0 still outranks a stick until it drops below the stick's deflection.
    frame.value = larger(smooth, analog);
    frame.raw = larger(keys, analog);
}

bool button_source_held(const State& s, const ButtonSource& source) {
    switch (source.kind) {
    case ButtonSource::Kind::Key: return key_held(s, source.key);
    case ButtonSource::Kind::Mouse:
        return !s.touch_only && source.mouse_button >= 0 && source.mouse_button < kMouseButtons &&
               s.mouse_frame[source.mouse_button].now;
    case ButtonSource::Kind::Pad: return pad_button(s, source.pad);
    // pad_axis returns 0 for anything short of 0.5, so a positive result means the trigger is at
    // least half-way.
    case ButtonSource::Kind::PadTrigger: return pad_axis(s, source.trigger, 0.5f) > 0.0f;
    }
    return false;
}

void update_buttons(State& s) {
    const Bindings& table = bindings();
    // Rolls over names without a row as well; otherwise a button held only by touch or script
    // would never read as released.
    for (auto& [name, sw] : s.buttons) {
        sw.before = sw.now;
        sw.now = false;
    }
    for (const ButtonBinding& b : table.buttons()) {
        FrameSwitch& sw = s.buttons[b.name];
        for (const ButtonSource& source : b.sources) sw.now = sw.now || button_source_held(s, source);
    }
    for (const auto& [name, held] : s.touch_buttons)
        if (held) s.buttons[name].now = true;
    for (const std::string& name : s.scripted_buttons) s.buttons[name].now = true;
}

} // namespace

// The order matters: axes and buttons read this frame's key and mouse switches and the touch
// values the controls have just written.
void advance_frame(float dt) {
    State& s = state();
    advance_switches(s);
    update_touch_controls(s);
    for (const AxisBinding& binding : bindings().axes()) update_axis(s, binding, dt);
    update_buttons(s);
}

} // namespace input::detail
