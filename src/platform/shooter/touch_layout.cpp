/*
 * Builds the touch controls as child objects, places them, and shows or hides them together.
 * Creation makes ten buttons, then the stick and the look pad, and ends by applying the
 * visibility. One index ties a button object to its entry in the current places and in the
 * defaults, so all three must keep the same order. Positions come from the current places, while
 * labels and the pause test read the defaults.
 */
#include "platform/shooter/touch_layout.h"

#include <algorithm>
#include <string_view>

#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_object.h"
#include "platform/input/input.h"
#include "platform/input/touch_button.h"
#include "platform/input/touch_look_pad.h"
#include "platform/input/touch_stick.h"
#include "platform/shooter/hud_drawing.h"
#include "platform/ui/rect.h"

namespace shooter {

IRONCONVOY_COMPONENT(TouchLayout) {
    type.field("visible", &TouchLayout::visible)
        .field("pauseButton", &TouchLayout::pauseButton)
        .method("toggle", &TouchLayout::toggle);
}

namespace {

// Thumb reach on a phone held sideways: fire and aim under the right thumb, the rest
// around them; pause and camera at the top edge.
// The weapon panel keeps the bottom-right corner (x > 1040, y > 600).
constexpr TouchLayout::Places kPlaces = {{
    {"TouchFire", "Fire1", "FIRE", 1100, 420, 150},     {"TouchAim", "Fire2", "AIM", 1160, 290, 100},
    {"TouchReload", "Reload", "RELOAD", 980, 330, 90},  {"TouchJump", "Jump", "JUMP", 890, 600, 100},
    {"TouchCrouch", "Crouch", "CROUCH", 770, 615, 90},  {"TouchSwitch", "Next Weapon", "SWITCH", 1175, 175, 90},
    {"TouchGrenade", "Grenade", "GRENADE", 1060, 200, 90}, {"TouchCamera", "Camera", "VIEW", 1060, 20, 80},
    {"TouchUse", "Use", "USE", 830, 480, 90},           {"TouchPause", "Pause", "II", 1180, 20, 80},
}};

} // namespace

const TouchLayout::Places& TouchLayout::default_places() { return kPlaces; }

TouchLayout::Places& TouchLayout::places() {
    // The first call copies the defaults. Edits go to this copy, which all layouts share, and
    // default_places() stays available for a reset.
    static Places current = kPlaces;
    return current;
}

// Moves and resizes the existing buttons only; their names and actions stay as they were created.
// It can run before creation, when the references are still empty and each one is skipped.
void TouchLayout::apply_places() {
    for (int i = 0; i < kButtons; ++i) {
        engine::SceneObject* o = buttons_[static_cast<std::size_t>(i)].get();
        input::TouchButton* b = o ? o->get_component<input::TouchButton>() : nullptr;
        if (!b) continue;
        const TouchPlace& p = places()[static_cast<std::size_t>(i)];
        b->area_position = {p.x, p.y};
        b->area_size = {p.size, p.size};
    }
}

void TouchLayout::on_created() {
    engine::Scene& scene = object().scene();
    // Buttons first: the touch layer offers a new finger to controls in the order they were
    // enabled, so a button always takes a finger that lands on it before the look pad can.
    for (int i = 0; i < kButtons; ++i) {
        const TouchPlace& p = places()[static_cast<std::size_t>(i)];
        engine::SceneObject& o = scene.create_object(p.name, &transform());
        auto* b = o.add_component<input::TouchButton>();
        b->button = p.button;
        b->area_position = {p.x, p.y};
        b->area_size = {p.size, p.size};
        b->color = {1, 1, 1, 0.22f};
        b->pressed_color = {1, 0.85f, 0.4f, 0.45f};
        buttons_[static_cast<std::size_t>(i)] = &o;
    }
    engine::SceneObject& stick = scene.create_object("TouchMoveStick", &transform());
    auto* s = stick.add_component<input::TouchStick>();
    s->area_position = {0, 260};
    s->area_size = {460, 460};
    stick_ = &stick;
    engine::SceneObject& pad = scene.create_object("TouchLookPad", &transform());
    auto* l = pad.add_component<input::TouchLookPad>();
    // The pad starts at x 460, where the stick's area ends, and reaches the right edge at 1280
    // over the full height. It therefore lies beneath all the default buttons, which is why they
    // must be enabled first.
    l->area_position = {460, 0};
    l->area_size = {820, 720};
    pad_ = &pad;
    // By touch alone (a phone) the player has nothing else to play with.
    set_visible(visible || input::touch_only());
}

// The string_view makes this compare the text, not the pointers. With pauseButton off, just the
// pause entry is hidden and the other nine follow visible.
bool TouchLayout::shown(int button) const {
    return visible && (pauseButton || kPlaces[static_cast<std::size_t>(button)].button != std::string_view("Pause"));
}

// Applying the unchanged visibility again updates the pause button at once. Before creation it
// merely stores the flag, which on_created then honours.
void TouchLayout::set_pause_button(bool on) {
    pauseButton = on;
    set_visible(visible);
}

// The flag must be stored before the loop because shown() reads it. Buttons are switched before
// the stick and pad, so showing a hidden layout again keeps them first in line for a finger.
void TouchLayout::set_visible(bool on) {
    visible = on;
    for (int i = 0; i < kButtons; ++i)
        if (engine::SceneObject* o = buttons_[static_cast<std::size_t>(i)].get()) o->set_active(shown(i));
    if (engine::SceneObject* o = stick_.get()) o->set_active(on);
    if (engine::SceneObject* o = pad_.get()) o->set_active(on);
}

void TouchLayout::on_gui() {
    if (!visible || !hud::drawing()) return;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        const engine::SceneObject* o = buttons_[i].get();
        const input::TouchButton* b = o ? o->get_component<input::TouchButton>() : nullptr;
        // A hidden pause button must lose its label too, since labels are drawn here and not by
        // the button objects.
        if (!b || !shown(static_cast<int>(i))) continue;
        // The area is read back from the button on each pass, so labels follow a button moved by
        // apply_places().
        const ui::Rect r = b->screen_area();
        const float size = std::min(r.width, r.height) * 0.2f;
        const char* label = kPlaces[i].label;
        // Text is aligned by its right edge, so half its width is added to the button's centre.
        // For a button from 100 to 200 and a label 40 wide, the right edge is 170 and the text
        // spans 130 to 170.
        hud::text({r.x + r.width * 0.5f + hud::text_width(label, size) * 0.5f, r.y + r.height * 0.5f - size * 0.55f}, size, label,
                  {1, 1, 1, 0.85f}, true);
    }
}

void TouchLayout::on_frame() {
    if (input::get_key_down(input::Key::F2)) toggle();
}

} // namespace shooter
