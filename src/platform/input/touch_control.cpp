#include "platform/input/touch_control.h"

#include <algorithm>

#include "platform/device/screen.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input_state.h"
#include "platform/ui/rect_transform.h"

namespace input {
namespace {

std::vector<TouchControl*>& registry() {
    static std::vector<TouchControl*> controls;
    return controls;
}

void forget(TouchControl* control) { std::erase(registry(), control); }

} // namespace

Finger* TouchFrame::find(std::int64_t id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

Finger* TouchFrame::claim_new(const ui::Rect& area) {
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

ui::Rect TouchControl::screen_area() const {
    if (object().get_component<ui::RectTransform>())
        if (std::optional<ui::Rect> r = ui::screen_rect_of(object())) return *r;
    const device::Screen& s = device::screen();
    float sx = reference_resolution.x > 0 ? s.width / reference_resolution.x : 1.0f;
    float sy = reference_resolution.y > 0 ? s.height / reference_resolution.y : 1.0f;
    return {area_position.x * sx, area_position.y * sy, area_size.x * sx, area_size.y * sy};
}

Finger* TouchControl::follow_finger(TouchFrame& frame, bool& tracking, std::int64_t& finger_id) const {
    Finger* finger = tracking ? frame.find(finger_id) : nullptr;
    if (!finger) {
        tracking = false;
        finger = frame.claim_new(screen_area());
        if (!finger) return nullptr;
        tracking = true;
        finger_id = finger->id;
    }
    finger->claimed = true;
    return finger;
}

} // namespace input
