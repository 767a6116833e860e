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

} // namespace

Finger* TouchFrame::find(std::int64_t id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void set_layout_area(LayoutArea source) { layout_area() = source; }

Finger* TouchFrame::claim_new(const engine::Rect& area) {
    for (Finger& f : fingers_)
        if (f.began && !f.claimed && area.contains(f.position)) {
            f.claimed = true;
            return &f;
        }
    return nullptr;
}

void TouchFrame::add_axis(std::string_view name, float value) {
    auto& axes = detail::state().touch_axes;
    std::string key(canonical_axis_name(name));
    auto it = axes.find(key);
    if (it == axes.end()) axes.emplace(std::move(key), value);
    else it->second += value;
}

void TouchFrame::press_button(std::string_view name) {
    detail::state().touch_buttons.insert(std::string(name));
}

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

float TouchControl::screen_scale() const {
    const device::Screen& s = device::screen();
    float sx = reference_resolution.x > 0 ? s.width / reference_resolution.x : 1.0f;
    float sy = reference_resolution.y > 0 ? s.height / reference_resolution.y : 1.0f;
    return std::min(sx, sy);
}

engine::Rect TouchControl::screen_area() const {
    if (LayoutArea source = layout_area())
        if (std::optional<engine::Rect> r = source(object())) return *r;
    const device::Screen& s = device::screen();
    float sx = reference_resolution.x > 0 ? s.width / reference_resolution.x : 1.0f;
    float sy = reference_resolution.y > 0 ? s.height / reference_resolution.y : 1.0f;
    return {area_position.x * sx, area_position.y * sy, area_size.x * sx, area_size.y * sy};
}

Finger* TouchControl::follow_finger(TouchFrame& frame) {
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
