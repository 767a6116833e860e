/*
 * Lets a finger drag touch buttons about and resizes the chosen one, working on the same tables of
 * places the game's layouts use. Places are kept in reference units: screen_rect turns them into
 * pixels for drawing and hit tests, and on_frame divides finger movement by the same scale to go
 * back. During a drag the table alone changes; lifting the finger, resizing or switching pages
 * stores the place, which also applies it to the layouts. page_ decides which of the two tables an
 * index refers to, so an index is good for the current page only.
 */
#include "settings/TouchLayoutEditor.h"

#include <algorithm>

#include "platform/device/screen.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_object.h"
#include "platform/input/touch_control.h"
#include "platform/ui/button.h"
#include "platform/ui/gui.h"

namespace settings {

namespace {

// Pixels per reference unit on each axis, measured over the area inside the safe insets. The two
// can differ, so a square place may be drawn as an oblong.
engine::Vec2 reference_scale() {
    const device::Screen& s = device::screen();
    const device::SafeInsets& in = s.safe_insets;
    return {(static_cast<float>(s.width) - in.left - in.right) / kTouchReferenceWidth,
            (static_cast<float>(s.height) - in.top - in.bottom) / kTouchReferenceHeight};
}

constexpr float kStep = 16.0f; // reference pixels a tap of LARGER or SMALLER changes

} // namespace

// With a left inset of 40 and a horizontal scale of 2, x 100 lands at 40 + 100 * 2 = 240 and a
// width of 90 becomes 180.
engine::Rect TouchLayoutEditor::screen_rect(const engine::Rect& reference) {
    const device::SafeInsets& in = device::screen().safe_insets;
    const engine::Vec2 scale = reference_scale();
    return {in.left + reference.x * scale.x, in.top + reference.y * scale.y, reference.width * scale.x,
            reference.height * scale.y};
}

int TouchLayoutEditor::count() const {
    return page_ == TouchPage::OnFoot ? shooter::TouchLayout::kButtons : kDrivingTouchButtons;
}

// The index must be below count(); it is not checked here. On-foot buttons have a single size,
// used for both sides.
engine::Rect TouchLayoutEditor::place(int index) const {
    const auto i = static_cast<std::size_t>(index);
    if (page_ == TouchPage::OnFoot) {
        const shooter::TouchPlace& p = shooter::TouchLayout::places()[i];
        return {p.x, p.y, p.size, p.size};
    }
    const DrivingTouchPlace& p = driving_touch_places()[i];
    return {p.x, p.y, p.width, p.height};
}

const char* TouchLayoutEditor::label(int index) const {
    const auto i = static_cast<std::size_t>(index);
    return page_ == TouchPage::OnFoot ? shooter::TouchLayout::places()[i].label : driving_touch_places()[i].label;
}

void TouchLayoutEditor::set_place(int index, const engine::Rect& r, bool keep) {
    if (index < 0 || index >= count()) return;
    const auto i = static_cast<std::size_t>(index);
    if (page_ == TouchPage::OnFoot) {
        shooter::TouchPlace& p = shooter::TouchLayout::places()[i];
        // A copy of the entry, so the name and label stay with it; the name is what the stored
        // values are filed under.
        shooter::TouchPlace moved = p;
        moved.x = r.x;
        moved.y = r.y;
        moved.size = r.width;
        // Storing also reads the tables back from the store, so the entry ends up held inside and
        // rounded. Without `keep` the entry is changed directly and nothing is written, which
        // suits the many small moves of a drag.
        if (keep) store_touch_place(index, moved);
        else p = held_inside(moved);
        return;
    }
    DrivingTouchPlace& p = driving_touch_places()[i];
    DrivingTouchPlace moved = p;
    moved.x = r.x;
    moved.y = r.y;
    moved.width = r.width;
    moved.height = r.height;
    if (keep) store_driving_touch_place(index, moved);
    else p = held_inside(moved);
}

void TouchLayoutEditor::on_enabled() {
    // A drag cut off when the editor was hidden is dropped, and reading the stored places again
    // below undoes its unsaved movement.
    dragging_ = -1;
    listed_count_ = 0;
    apply_touch_places();
    MarkTabs();
}

void TouchLayoutEditor::MarkTabs() {
    if (ui::Button* tab = onFootTab.get()) tab->interactable = page_ != TouchPage::OnFoot;
    if (ui::Button* tab = drivingTab.get()) tab->interactable = page_ != TouchPage::Driving;
}

void TouchLayoutEditor::ShowPage(TouchPage page) {
    if (page != page_) {
        // Must come before page_ changes: place() and set_place() pick their table by page_, and
        // the index would then mean a button of the other page.
        if (dragging_ >= 0) set_place(dragging_, place(dragging_), true);
        page_ = page;
        selected_ = 0;
        dragging_ = -1;
    }
    MarkTabs();
}

void TouchLayoutEditor::on_frame() {
    // Game code sees the fingers after the touch layer has taken their first and last
    // frames, so a finger is new when it was not listed last frame, and gone when it is no
    // longer listed.
    const input::Finger* followed = nullptr;
    std::array<std::int64_t, 10> listed{};
    std::size_t listed_count = 0;
    for (const input::Finger& f : input::touches()) {
        // Searches just the first listed_count_ entries, as the rest are unused zeros that could
        // match a real id.
        const bool known = std::find(listed_.begin(), listed_.begin() + static_cast<std::ptrdiff_t>(listed_count_),
                                     f.id) != listed_.begin() + static_cast<std::ptrdiff_t>(listed_count_);
        if (listed_count < listed.size()) listed[listed_count++] = f.id;
        if (dragging_ >= 0 && f.id == finger_) followed = &f;
        // One drag at a time. A finger that landed on empty space, or during another drag, is
        // known by the next frame and can't pick up a button by sliding onto it.
        if (dragging_ >= 0 || known) continue;
        // The topmost (last drawn) button under the finger.
        for (int i = count() - 1; i >= 0; --i)
            if (screen_rect(place(i)).contains(f.position)) {
                dragging_ = selected_ = i;
                finger_ = f.id;
                // Starting from the touch point makes the first movement zero, so the button
                // doesn't jump to centre itself under the finger.
                last_ = f.position;
                followed = &f;
                break;
            }
    }
    // Replaced after the loop, because the test for a new finger needs last frame's list
    // throughout.
    listed_ = listed;
    listed_count_ = listed_count;
    if (dragging_ < 0) return;
    engine::Rect r = place(dragging_);
    if (!followed) { // lifted: keep the place
        set_place(dragging_, r, true);
        dragging_ = -1;
        return;
    }
    const engine::Vec2 scale = reference_scale();
    // Pixels back to reference units: 30 pixels at a scale of 2 move the button by 15. The
    // fallback to 1 avoids dividing by zero when the insets leave no area.
    r.x += (followed->position.x - last_.x) / (scale.x > 0 ? scale.x : 1.0f);
    r.y += (followed->position.y - last_.y) / (scale.y > 0 ? scale.y : 1.0f);
    set_place(dragging_, r, false);
    // Follows the finger even when the button is held at an edge, so the button moves again as
    // soon as the finger turns back.
    last_ = followed->position;
}

void TouchLayoutEditor::on_gui() {
    gui::Style look = gui::box_style();
    look.alignment = gui::TextAlignment::MiddleCenter;
    look.bold = true;
    look.wrap = false;
    look.padding = 0.0f;
    // Drawn in index order, so a later button covers an earlier one; the hit test runs backwards
    // to match.
    for (int i = 0; i < count(); ++i) {
        const engine::Rect r = screen_rect(place(i));
        const bool chosen = i == selected_;
        look.background = chosen ? engine::Color{0.95f, 0.7f, 0.2f, 0.75f} : engine::Color{1, 1, 1, 0.28f};
        look.text_color = chosen ? engine::Color{0.05f, 0.05f, 0.05f, 1} : engine::Color::white();
        // Text follows the shorter side: 100 pixels give 17, while 50 would give 8.5 and is raised
        // to 11.
        look.font_size = std::max(11.0f, std::min(r.width, r.height) * 0.17f);
        gui::box(r, label(i), look);
    }
}

void TouchLayoutEditor::Resize(float by) {
    if (selected_ < 0 || selected_ >= count()) return;
    engine::Rect r = place(selected_);
    // Grows about its centre, each side held to the size limits.
    const float width = std::clamp(r.width + by, kTouchMinSize, kTouchMaxSize);
    const float height = std::clamp(r.height + by, kTouchMinSize, kTouchMaxSize);
    // Half the change goes to each side: growing from 100 to 116 moves x back by 8. At a size
    // limit the width doesn't change, so neither does x.
    r.x -= (width - r.width) * 0.5f;
    r.y -= (height - r.height) * 0.5f;
    r.width = width;
    r.height = height;
    set_place(selected_, r, true);
}

void TouchLayoutEditor::Larger() { Resize(kStep); }
void TouchLayoutEditor::Smaller() { Resize(-kStep); }
void TouchLayoutEditor::ResetLayout() { reset_touch_places(page_); }

IRONCONVOY_COMPONENT(TouchLayoutEditor) {
    type.field("onFootTab", &TouchLayoutEditor::onFootTab)
        .field("drivingTab", &TouchLayoutEditor::drivingTab)
        .method("Larger", &TouchLayoutEditor::Larger)
        .method("Smaller", &TouchLayoutEditor::Smaller)
        .method("ResetLayout", &TouchLayoutEditor::ResetLayout)
        .method("ShowOnFoot", &TouchLayoutEditor::ShowOnFoot)
        .method("ShowDriving", &TouchLayoutEditor::ShowDriving);
}

} // namespace settings
