#include "settings/TouchLayoutEditor.h"

#include "platform/device/screen.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/touch_control.h"
#include "platform/ui/gui.h"
#include "settings/TouchPlaces.h"

namespace settings {

namespace {

engine::Vec2 reference_scale() {
    const device::Screen& s = device::screen();
    const device::SafeInsets& in = s.safe_insets;
    return {(static_cast<float>(s.width) - in.left - in.right) / kTouchReferenceWidth,
            (static_cast<float>(s.height) - in.top - in.bottom) / kTouchReferenceHeight};
}

constexpr float kStep = 16.0f; // reference pixels a tap of LARGER or SMALLER changes

} // namespace

engine::Rect TouchLayoutEditor::screen_rect(const shooter::TouchPlace& place) {
    const device::SafeInsets& in = device::screen().safe_insets;
    const engine::Vec2 scale = reference_scale();
    return {in.left + place.x * scale.x, in.top + place.y * scale.y, place.size * scale.x, place.size * scale.y};
}

void TouchLayoutEditor::on_enabled() {
    dragging_ = -1;
    apply_touch_places();
}

void TouchLayoutEditor::on_frame() {
    // Game code sees the fingers after the touch layer has taken their first and last
    // frames, so a finger is new when its id is, and gone when it is no longer listed.
    auto& places = shooter::TouchLayout::places();
    const input::Finger* followed = nullptr;
    for (const input::Finger& f : input::touches()) {
        if (dragging_ >= 0 && f.id == finger_) followed = &f;
        if (dragging_ >= 0 || f.id == seen_) continue;
        seen_ = f.id;
        // The topmost (last drawn) button under the finger.
        for (int i = shooter::TouchLayout::kButtons - 1; i >= 0; --i)
            if (screen_rect(places[static_cast<std::size_t>(i)]).contains(f.position)) {
                dragging_ = selected_ = i;
                finger_ = f.id;
                last_ = f.position;
                followed = &f;
                break;
            }
    }
    if (dragging_ < 0) return;
    shooter::TouchPlace& p = places[static_cast<std::size_t>(dragging_)];
    if (!followed) { // lifted: keep the place
        store_touch_place(dragging_, p);
        dragging_ = -1;
        return;
    }
    const engine::Vec2 scale = reference_scale();
    p.x += (followed->position.x - last_.x) / (scale.x > 0 ? scale.x : 1.0f);
    p.y += (followed->position.y - last_.y) / (scale.y > 0 ? scale.y : 1.0f);
    p = held_inside(p);
    last_ = followed->position;
}

void TouchLayoutEditor::on_gui() {
    const auto& places = shooter::TouchLayout::places();
    gui::Style look = gui::box_style();
    look.alignment = gui::TextAlignment::MiddleCenter;
    look.bold = true;
    look.wrap = false;
    look.padding = 0.0f;
    for (int i = 0; i < shooter::TouchLayout::kButtons; ++i) {
        const shooter::TouchPlace& p = places[static_cast<std::size_t>(i)];
        const engine::Rect r = screen_rect(p);
        const bool chosen = i == selected_;
        look.background = chosen ? engine::Color{0.95f, 0.7f, 0.2f, 0.75f} : engine::Color{1, 1, 1, 0.28f};
        look.text_color = chosen ? engine::Color{0.05f, 0.05f, 0.05f, 1} : engine::Color::white();
        look.font_size = std::max(11.0f, std::min(r.width, r.height) * 0.17f);
        gui::box(r, p.label, look);
    }
}

void TouchLayoutEditor::Resize(float by) {
    auto& places = shooter::TouchLayout::places();
    if (selected_ < 0 || selected_ >= shooter::TouchLayout::kButtons) return;
    shooter::TouchPlace p = places[static_cast<std::size_t>(selected_)];
    // Grows about its centre.
    const float size = std::clamp(p.size + by, kTouchMinSize, kTouchMaxSize);
    p.x -= (size - p.size) * 0.5f;
    p.y -= (size - p.size) * 0.5f;
    p.size = size;
    store_touch_place(selected_, p);
}

void TouchLayoutEditor::Larger() { Resize(kStep); }
void TouchLayoutEditor::Smaller() { Resize(-kStep); }
void TouchLayoutEditor::ResetLayout() { reset_touch_places(); }

IRONCONVOY_COMPONENT(TouchLayoutEditor) {
    type.method("Larger", &TouchLayoutEditor::Larger)
        .method("Smaller", &TouchLayoutEditor::Smaller)
        .method("ResetLayout", &TouchLayoutEditor::ResetLayout);
}

} // namespace settings
