/*
 * Gives fingers to the enabled on-screen controls and works out where those controls sit. Enabling
 * puts a control in one shared list; disabling or destroying takes it out. In an update a control
 * calls follow_finger, which keeps the finger it has or claims a fresh one inside screen_area, and
 * then reports through add_axis or press_button into the shared input state. Placement and group
 * gating come from installed function pointers, with defaults while none is set.
 */
#include "platform/input/touch_control.h"

#include <algorithm>

#include "platform/device/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input_state.h"

namespace input {
namespace {

std::vector<TouchControl*>& registry() {
    static std::vector<TouchControl*> controls;
    return controls;
}

void forget(TouchControl* control) { std::erase(registry(), control); }

LayoutArea& layout_area() {
    static LayoutArea source = nullptr;
    return source;
}

GroupSource& group_source() {
    static GroupSource source = nullptr;
    return source;
}

} // namespace

void set_group_source(GroupSource source) { group_source() = source; }

ControlGroup TouchControl::group() const {
    if (GroupSource source = group_source()) return source(object());
    return {};
}

Finger* TouchFrame::find(std::int64_t id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void set_layout_area(LayoutArea source) { layout_area() = source; }

TouchPreferences& touch_preferences() {
    static TouchPreferences preferences;
    return preferences;
}

Finger* TouchFrame::claim_new(const engine::Rect& area) {
    for (Finger& f : fingers_)
        if (f.began && !f.claimed && area.contains(f.position)) {
            f.claimed = true;
            return &f;
        }
    return nullptr;
}

// Names are kept from frame to frame (values zeroed, buttons let go), so holding a
// control allocates only the first time its name is seen.
void TouchFrame::add_axis(std::string_view name, float value) {
    auto& axes = detail::state().touch_axes;
    // The canonical name is the key, matching what TouchButton::on_enabled reserves. Values add up
    // without a clamp: two controls giving 1.0 to one axis make 2.0.
    const std::string_view key = canonical_axis_name(name);
    auto it = axes.find(key);
    if (it == axes.end()) axes.emplace(std::string(key), value);
    else it->second += value;
}

void TouchFrame::press_button(std::string_view name) {
    auto& buttons = detail::state().touch_buttons;
    if (auto it = buttons.find(name); it != buttons.end()) it->second = true;
    else buttons.emplace(std::string(name), true);
}

// The list holds raw pointers, so a control must leave it even if destroyed without being disabled
// first.
TouchControl::~TouchControl() { forget(this); }

void TouchControl::on_enabled() {
    if (std::find(registry().begin(), registry().end(), this) == registry().end())
        registry().push_back(this);
}

void TouchControl::on_disabled() {
    release();
    forget(this);
}

const std::vector<TouchControl*>& TouchControl::enabled_controls() { return registry(); }

TouchControl* control_taking(engine::Vec2 point) {
    // Ordinary controls are all tried before any underlay; within a pass the earliest enabled
    // wins. Nothing is claimed here.
    for (bool underlays : {false, true})
        for (TouchControl* control : registry())
            if (control->underlay() == underlays && !control->held() && control->group().interactable &&
                control->screen_area().contains(point))
                return control;
    return nullptr;
}

// The safe area over the reference resolution: controls keep inside it, like the HUD (a
// thumb cannot reach under a notch).
engine::Vec2 TouchControl::reference_scale() const {
    // A 2000 by 1080 screen with insets of 40 left and right leaves 1920 by 1080, which over 1280
    // by 720 is 1.5 on both axes. A reference side of zero or less gives 1 instead of a division
    // by zero.
    const device::Screen& s = device::screen();
    const device::SafeInsets& in = s.safe_insets;
    const float w = static_cast<float>(s.width) - in.left - in.right;
    const float h = static_cast<float>(s.height) - in.top - in.bottom;
    return {reference_resolution.x > 0 ? w / reference_resolution.x : 1.0f,
            reference_resolution.y > 0 ? h / reference_resolution.y : 1.0f};
}

float TouchControl::screen_scale() const {
    const engine::Vec2 scale = reference_scale();
    return std::min(scale.x, scale.y);
}

engine::Rect TouchControl::screen_area() const {
    if (LayoutArea source = layout_area())
        if (std::optional<engine::Rect> r = source(object())) return *r;
    const device::SafeInsets& in = device::screen().safe_insets;
    // Each axis scales on its own, so a square area can come out oblong.
    const engine::Vec2 scale = reference_scale();
    return {in.left + area_position.x * scale.x, in.top + area_position.y * scale.y, area_size.x * scale.x,
            area_size.y * scale.y};
}

Finger* TouchControl::follow_finger(TouchFrame& frame) {
    // A tracked id no longer in the list counts as released, and the control may claim another
    // finger in the same call.
    Finger* finger = tracking_ ? frame.find(finger_) : nullptr;
    if (!finger) {
        tracking_ = false;
        finger = frame.claim_new(screen_area());
        if (!finger) return nullptr;
        tracking_ = true;
        finger_ = finger->id;
    }
    finger->claimed = true;
    return finger;
}

} // namespace input
